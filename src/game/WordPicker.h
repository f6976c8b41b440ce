// WordPicker: the choice of the next word from the live word list, with the memory of the words
// already played. The memory belongs to the chosen top category (the random category has one of
// its own, for the words it draws from all the others) and is stored as an array of words under
// "state" in the storage object `memoryName(category)`. A drawn word that was played already gives
// way to one that was not; once every word of the category that fits has been played, the memory
// starts again. The memory holds only words of its own category: stored words the category does
// not have are dropped when the memory is read, and a word drawn from another category (when the
// chosen one has no word that fits) is not remembered.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/text/Text.h"

class Vocabulary;
namespace storage {
class StorageObject;
}

class WordPicker {
 public:
  // Writes out the memory loaded before and reads the one of `category` of `list`.
  void reload(const Vocabulary* list, const Text& category);
  // Writes the memory to its storage object (nothing before the first reload).
  void write();
  // A new word of 1 to `maxLen` characters for the chosen category `chosen` of `list`, remembered
  // in the memory when it is of the memory's category. `from` is set to the top category it came
  // from: a random other one when `chosen` is the random category, any that has a word that fits
  // when `chosen` has none. Empty when no category of the list has a word that fits.
  Text choose(const Vocabulary* list, const Text& chosen, int maxLen, Text& from);

  const Text& category() const { return category_; }
  const std::vector<Text>& played() const { return played_; }
  // The storage name of a category's memory: its name with its first six blanks removed.
  static std::string memoryName(const Text& category);

 private:
  bool belongs(const Vocabulary& list, const Text& word, const Text& from) const;
  void remember(const Text& word);
  void forget();

  std::shared_ptr<storage::StorageObject> store_;
  Text category_;
  std::vector<Text> played_;
  std::set<Text> playedSet_;
};
