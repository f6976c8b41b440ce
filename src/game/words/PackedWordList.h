// PackedWordList holds the fourteen word lists as the build packs them, and turns one of them into
// the structured form of the word-list model.
//
// The build compiles the text files under src/game/words/lists/<code>/ into one UTF-16 constant
// per language (tools/wordlists/wordlist_compiler.cpp): one long text rather than thousands of
// separate literals, so that it compiles fast and is unpacked in one pass. In that text every entry
// is preceded by a line feed; an empty entry announces that the next entry is a top-category name,
// every other entry is a word of the current top category. Words are never empty and no entry can
// hold a line feed, so the form needs no escaping:
//
//   "\n\nCasuale\n\nAbbigliamento\nABITO\nGONNA\n\nIstruzione\n..."
#pragma once

#include <string_view>
#include <vector>

#include "game/Vocabulary.h"

class PackedWordList {
 public:
  static const std::u16string_view german;
  static const std::u16string_view english;
  static const std::u16string_view spanish;
  static const std::u16string_view italian;
  static const std::u16string_view french;
  static const std::u16string_view latin;
  static const std::u16string_view turkish;
  static const std::u16string_view dutch;
  static const std::u16string_view czech;
  static const std::u16string_view finnish;
  static const std::u16string_view polish;
  static const std::u16string_view catalan;
  static const std::u16string_view welsh;
  static const std::u16string_view portuguese;

  // The top categories of a packed list, each with the single subcategory "-" holding its words in
  // the order of the text. Words before the first top-category name have no category and are dropped.
  static std::vector<Vocabulary::TopCategory> unpack(std::u16string_view packed);
};
