#include "game/WordPicker.h"

#include <algorithm>
#include <cmath>

#include "game/Vocabulary.h"
#include "runtime/Random.h"
#include "runtime/storage/StorageObject.h"

using storage::Value;

namespace {

constexpr const char* kStateKey = "state";
// Every word list keeps each top category's words in its one subcategory "-".
const std::vector<Text> kWholeCategory{u"-"};
// The blanks a memory's storage name leaves out of the category's name, from the left.
constexpr int kBlanksLeftOut = 6;

// A random index into a list of `size` (at least 1) entries.
size_t randomIndex(size_t size) {
  size_t at = static_cast<size_t>(std::floor(Random::next() * size));
  return std::min(at, size - 1);
}

}  // namespace

std::string WordPicker::memoryName(const Text& category) {
  Text name = category;
  for (int i = 0; i < kBlanksLeftOut; ++i) {
    size_t at = name.find(u' ');
    if (at == Text::npos) break;
    name.erase(at, 1);
  }
  return "playedWordsxxx" + text::toUtf8(name);
}

bool WordPicker::belongs(const Vocabulary& list, const Text& word, const Text& from) const {
  // The random category's memory takes the words of every category; any other only its own.
  if (!Vocabulary::isRandomCategoryName(category_)) {
    if (from != category_) return false;
    const auto words = list.getVocabulary(category_, kWholeCategory);
    return std::find(words.begin(), words.end(), word) != words.end();
  }
  for (const auto& top : list.topCategories()) {
    const auto words = list.getVocabulary(top, kWholeCategory);
    if (std::find(words.begin(), words.end(), word) != words.end()) return true;
  }
  return false;
}

void WordPicker::remember(const Text& word) {
  if (playedSet_.insert(word).second) played_.push_back(word);
}

void WordPicker::forget() {
  played_.clear();
  playedSet_.clear();
}

void WordPicker::write() {
  if (!store_) return;
  Value list{Value::Array{}};
  for (const auto& w : played_) list.push(Value(w));
  store_->data()[kStateKey] = std::move(list);
  // A failed write is told by the storage; the list stays in memory and goes out at the next save.
  static_cast<void>(store_->flush());
}

void WordPicker::reload(const Vocabulary* list, const Text& category) {
  write();
  category_ = category;
  store_ = storage::StorageObject::getLocal(memoryName(category));
  forget();
  for (const auto& w : store_->data().get(kStateKey).asArray()) {
    if (!w.isText()) continue;
    // Without a list nothing can be told apart: the memory stays as stored.
    if (!list || belongs(*list, w.asText(), category_)) remember(w.asText());
  }
}

Text WordPicker::choose(const Vocabulary* list, const Text& chosen, int maxLen, Text& from) {
  if (!list) return Text();
  const auto& tops = list->topCategories();
  auto fits = [maxLen](const Text& w) { return !w.empty() && static_cast<int>(w.size()) <= maxLen; };
  auto hasFittingWord = [&](const Text& top) {
    for (const auto& w : list->getVocabulary(top, kWholeCategory))
      if (fits(w)) return true;
    return false;
  };
  from = chosen;
  if (Vocabulary::isRandomCategoryName(from) && tops.size() > 1) {
    // Any top category but the random one, which comes first.
    size_t at = 1 + static_cast<size_t>(std::floor(Random::next() * (tops.size() - 1)));
    from = tops[std::min(at, tops.size() - 1)];
  }
  // A category the list lacks, or one without a word that fits, gives way to one that has words.
  if (!hasFittingWord(from)) {
    std::vector<Text> good;
    for (const auto& t : tops)
      if (hasFittingWord(t)) good.push_back(t);
    if (good.empty()) return Text();
    from = good[randomIndex(good.size())];
  }
  const std::vector<Text> words = list->getVocabulary(from, kWholeCategory);
  // First draw: any word that fits.
  std::vector<Text> pool = words;
  Text first;
  while (!pool.empty()) {
    size_t at = randomIndex(pool.size());
    if (fits(pool[at])) {
      first = pool[at];
      break;
    }
    pool.erase(pool.begin() + static_cast<long>(at));
  }
  std::vector<Text> fresh;
  for (const auto& w : words)
    if (fits(w) && !playedSet_.count(w)) fresh.push_back(w);
  Text word = first;
  if (fresh.empty()) forget();
  else if (playedSet_.count(first)) word = fresh[randomIndex(fresh.size())];
  if (belongs(*list, word, from)) remember(word);
  return word;
}
