// WordListTable is the table of the fourteen word-list languages: for each its code, the word-list
// class that holds its list, the name the word-list language list shows and its random category.
// The settings screen builds word lists through it and shows its language list from it; the first
// thirteen languages are offered there in table order, Portuguese ("pt") is not offered.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "game/Vocabulary.h"
#include "runtime/text/Text.h"

class WordListTable {
 public:
  struct Language {
    std::string_view code;         // "de", "en", ...
    std::string_view className;    // "VocabularyGerman", ...
    std::u16string_view listName;  // shown in the language list; empty for a language not offered
    std::u16string_view randomCategory;
    std::unique_ptr<Vocabulary> (*make)();
  };

  // All fourteen languages: the thirteen offered ones in their order, then Portuguese.
  static std::span<const Language> languages();
  // The thirteen codes of the word-list language list, in its order.
  static std::span<const std::string_view> offeredCodes();
  // The row of a code; nullptr for a code that is not a word-list language.
  static const Language* find(std::string_view code);
  // A new word list of that language; nullptr for a code that is not a word-list language.
  static std::unique_ptr<Vocabulary> makeVocabulary(std::string_view code);

  // How the English list's category list shows a top-category name: "House" as "At Home", any
  // other name with its first "The " taken out. Only the label changes; the list keeps its names.
  static Text englishCategoryLabel(const Text& name);
};
