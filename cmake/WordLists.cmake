# The word lists: the word files of each word-list language (src/game/words/lists/<code>/*.txt)
# are compiled at build time into one C++ source per language, which defines the packed list that
# the language's word-list class unpacks. Editing, adding or removing a word file rebuilds it.

add_executable(wordlist_compiler ${CMAKE_CURRENT_LIST_DIR}/../tools/wordlists/wordlist_compiler.cpp)
set_target_properties(wordlist_compiler PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# code:member of PackedWordList
set(VEXILUNE_WORD_LISTS
  de:german en:english es:spanish it:italian fr:french la:latin tr:turkish
  nl:dutch cs:czech fi:finnish pl:polish ca:catalan cy:welsh pt:portuguese)

get_filename_component(_wordlists_dir ${CMAKE_CURRENT_LIST_DIR}/../src/game/words/lists ABSOLUTE)
set(_wordlists_out ${CMAKE_BINARY_DIR}/generated/wordlists)
file(MAKE_DIRECTORY ${_wordlists_out})

foreach(_entry IN LISTS VEXILUNE_WORD_LISTS)
  string(REPLACE ":" ";" _parts ${_entry})
  list(GET _parts 0 _code)
  list(GET _parts 1 _member)
  file(GLOB _files CONFIGURE_DEPENDS ${_wordlists_dir}/${_code}/*.txt)
  set(_output ${_wordlists_out}/WordList_${_code}.cpp)
  add_custom_command(
    OUTPUT ${_output}
    COMMAND wordlist_compiler ${_output} ${_member} ${_files}
    DEPENDS wordlist_compiler ${_files}
    COMMENT "Compiling the word list ${_code}"
    VERBATIM)
  target_sources(vexilune_game PRIVATE ${_output})
endforeach()

# Where the tests find the compiler, to check how it treats malformed word files.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/generated/WordListCompilerPath.h
  CONTENT "#define VEXILUNE_WORDLIST_COMPILER \"$<TARGET_FILE:wordlist_compiler>\"\n")
