/*
 * The stored list is indexed once by `init`, and look-ups then go from names to positions in it.
 * The words themselves stay in `categorized`, so reordering or shrinking it after `init` would
 * leave the stored positions wrong.
 */
#include "game/Vocabulary.h"

namespace {

// Empty parts are kept: "A,,B" gives "A", "" and "B", and a text without a comma comes back as one
// part.
std::vector<Text> splitAtCommas(const Text& joined) {
  std::vector<Text> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = joined.find(u',', start);
    if (comma == Text::npos) {
      parts.emplace_back(joined, start);
      return parts;
    }
    parts.emplace_back(joined, start, comma - start);
    start = comma + 1;
  }
}

}  // namespace

bool Vocabulary::isRandomCategoryName(const Text& name) {
  return kRandomCategoryNames.find(name) != std::u16string_view::npos;
}

void Vocabulary::init(const std::vector<Text>&, int) {
  topcategories_.clear();
  subCategories_.clear();
  topCat2Index_.clear();
  topcategories_.reserve(categorized.size());
  subCategories_.reserve(categorized.size());
  topCat2Index_.reserve(categorized.size());
  for (std::size_t i = 0; i < categorized.size(); ++i) {
    const TopCategory& top = categorized[i];
    topcategories_.push_back(top.name);
    std::vector<Text> names;
    std::unordered_map<Text, Place> places;
    names.reserve(top.block.size());
    for (std::size_t j = 0; j < top.block.size(); ++j) {
      names.push_back(top.block[j].name);
      places.insert_or_assign(top.block[j].name, Place{i, j});
    }
    subCategories_.insert_or_assign(top.name, std::move(names));
    topCat2Index_.insert_or_assign(top.name, std::move(places));
  }
}

const std::vector<Text>* Vocabulary::getSubcategories(const Text& top) const {
  auto it = subCategories_.find(top);
  return it == subCategories_.end() ? nullptr : &it->second;
}

std::vector<Text> Vocabulary::getVocabulary(const Text& top, const std::vector<Text>& subcategories) const {
  std::vector<Text> split;
  const std::vector<Text>* names = &subcategories;
  // The search starts at the second character, so "A,B" is split but ",A" is taken as one name.
  if (!subcategories.empty() && subcategories.front().find(u',', 1) != Text::npos) {
    split = splitAtCommas(subcategories.front());
    names = &split;
  }

  auto topIt = topCat2Index_.find(top);
  if (topIt == topCat2Index_.end()) return {};

  std::vector<Text> words;
  for (const Text& name : *names) {
    auto subIt = topIt->second.find(name);
    // One unknown name drops the words already gathered, so a caller never gets a partial list.
    if (subIt == topIt->second.end()) return {};
    const auto& [topIndex, subIndex] = subIt->second;
    const std::vector<Text>& source = categorized[topIndex].block[subIndex].words;
    words.reserve(words.size() + source.size());
    // Word slots treat only capitals as guessable, so a lower-case letter laid into a row would be
    // shown from the start.
    for (const Text& word : source) words.push_back(text::toUpper(word));
  }
  return words;
}
