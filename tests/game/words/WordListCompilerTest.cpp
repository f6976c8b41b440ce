// Runs the word-list compiler of the build on small word files and checks what it accepts, what
// it refuses and that a refusal names the file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if __has_include("WordListCompilerPath.h")
#include "WordListCompilerPath.h"
#endif

namespace {

namespace fs = std::filesystem;

// A status of -1 means that there is no exit code: the command could not be started or was ended
// by a signal. errors takes everything the compiler prints, because its standard output is joined
// with the error stream.
struct Outcome {
  int status = -1;
  std::string errors;
};

class WordListCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef VEXILUNE_WORDLIST_COMPILER
    GTEST_SKIP() << "the build does not say where the word-list compiler is";
#else
    if (!fs::exists(VEXILUNE_WORDLIST_COMPILER))
      GTEST_SKIP() << "no word-list compiler at " << VEXILUNE_WORDLIST_COMPILER;
#endif
    // The process id keeps test programs that run at the same time apart; what an earlier process
    // with the same id left behind is removed first.
    dir_ = fs::temp_directory_path() / ("wordlist-compiler-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // dir_ is still empty when SetUp() skipped the test, and then there is nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path path = dir_ / name;
    // Binary mode keeps byte order marks, carriage returns and malformed bytes as given. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  Outcome compile(const std::vector<fs::path>& files) {
    Outcome run;
#ifdef VEXILUNE_WORDLIST_COMPILER
    std::string command = std::string("'") + VEXILUNE_WORDLIST_COMPILER + "' '" + output().string() + "' italian";
    for (const fs::path& file : files) command += " '" + file.string() + "'";
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.errors.append(buffer.data(), n);
    // Called after the output has been read to its end, so the compiler can finish writing before
    // its status is collected.
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return run;
  }

  fs::path output() const { return dir_ / "out.cpp"; }
  std::string generated() const {
    std::ifstream in(output(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(WordListCompilerTest, ReadsFilesInNameOrderAndSkipsWhatIsNoWord) {
  fs::path second = write("02-cibo.txt", "\xEF\xBB\xBF= Cibo\r\nPANE\r\n\r\n# a comment\r\nUVA\r\n");
  fs::path first = write("01-random.txt", "= Casuale\n");
  // Passed in the wrong order on purpose: the categories must follow the file names, not the
  // arguments.
  Outcome run = compile({second, first});
  ASSERT_EQ(run.status, 0) << run.errors;
  std::string source = generated();
  EXPECT_NE(source.find("(2 words)"), std::string::npos) << source;
  EXPECT_NE(source.find("PackedWordList::italian"), std::string::npos) << source;
  // The generated source holds line feeds as backslash and n, hence the doubled backslashes. PANE
  // and UVA stand next to each other because the empty line and the comment between them are
  // dropped.
  std::size_t casuale = source.find("\\n\\nCasuale"), cibo = source.find("\\n\\nCibo\\nPANE\\nUVA");
  ASSERT_NE(casuale, std::string::npos) << source;
  ASSERT_NE(cibo, std::string::npos) << source;
  EXPECT_LT(casuale, cibo);
  EXPECT_EQ(source.find('\r'), std::string::npos) << "line ends are not part of the words";
}

TEST_F(WordListCompilerTest, RefusesMalformedFilesNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string bytes;
    int line;
  } cases[] = {
      {"empty file", "", 1},
      {"no header", "PANE\nUVA\n", 1},
      {"header without its blank", "=Cibo\nPANE\n", 1},
      {"header after an empty line", "\n= Cibo\nPANE\n", 1},
      {"invalid byte in the header", "= Cib\xFF\nPANE\n", 1},
      {"lone continuation byte", "= Cibo\nPANE\nU\x80VA\n", 3},
      {"overlong form", "= Cibo\nPANE\n\xC0\xAF\n", 3},
      {"encoded surrogate", "= Cibo\nPANE\n\xED\xA0\x80\n", 3},
      {"sequence cut off at the line end", "= Cibo\nPANE\nCAFF\xC3\n", 3},
      {"beyond U+10FFFF", "= Cibo\nPANE\n\xF4\x90\x80\x80\n", 3},
  };
  for (const Case& c : cases) {
    // Each case starts without an output file, so one found afterwards can only come from this
    // run.
    fs::remove(output());
    fs::path good = write("01-random.txt", "= Casuale\n");
    fs::path bad = write("02-cibo.txt", c.bytes);
    Outcome run = compile({good, bad});
    EXPECT_NE(run.status, 0) << c.what;
    // Status -1 would also pass the check above; the expected text, path:line: error:, shows that
    // the compiler ran and refused this very file.
    EXPECT_NE(run.errors.find(bad.string() + ":" + std::to_string(c.line) + ": error:"), std::string::npos)
        << c.what << ": " << run.errors;
    EXPECT_FALSE(fs::exists(output())) << c.what << ": no source is written for a malformed list";
  }
}

}  // namespace
