// Vocabulary is the model of one word list: the top categories of a word-list language in list
// order, the subcategories of each and their words. Each word-list language has a subclass whose
// constructor fills `categorized` and calls `init`; after that the model never changes. The
// settings screen lists its top categories and the round controller draws its words from it.
//
// Every list starts with its random category (no words); choosing it makes the controller draw each
// word from another top category. In our lists every top category has the single subcategory "-",
// which stands for the whole category.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/text/Text.h"

class Vocabulary {
 public:
  struct Subcategory {
    Text name;
    std::vector<Text> words;
  };
  struct TopCategory {
    Text name;
    std::vector<Subcategory> block;
  };

  // The random-category names of all word-list languages, joined by commas. A chosen top category
  // counts as random when its name occurs anywhere inside this text.
  static constexpr std::u16string_view kRandomCategoryNames =
      u"Ar hap,Rasgele,Zuf\u00e4llig,Random,Aleatorio,Acaso,Przypadkowy,Fortuitus,Casuale,"
      u"Al\u00e9atoire,Satunnainen,Toevallig,N\u00e1hodn\u00fd,Aleatori";

  // True when `name` occurs anywhere inside kRandomCategoryNames: a containment test, so
  // "Aleatori" and "Aleatorio" both count, and so does any part of a name (and the empty text).
  static bool isRandomCategoryName(const Text& name);

  virtual ~Vocabulary() = default;

  // The top-category names in list order, the random category first. The model's own array.
  const std::vector<Text>& topCategories() const { return topcategories_; }

  // The subcategory names of `top` in block order (the model's own array); nullptr when the list
  // has no top category of that name.
  const std::vector<Text>* getSubcategories(const Text& top) const;

  // A new array with the words of the named subcategories of `top`, in list order, upper case.
  // A first element holding a comma after its first character is split at every comma and its
  // parts replace the whole argument. Empty when the list lacks `top` or any of the subcategories.
  std::vector<Text> getVocabulary(const Text& top, const std::vector<Text>& subcategories) const;

  // The list as stored, for checks and tests.
  const std::vector<TopCategory>& categorizedData() const { return categorized; }

 protected:
  // The list: top categories in order, each with its block of subcategories and their words.
  std::vector<TopCategory> categorized;

  // Builds the look-up tables from `categorized`. Both arguments are ignored; the subclass
  // constructor calls it once, last. When a name stands twice, the later entry answers look-ups.
  void init(const std::vector<Text>& ignored = {}, int ignoredToo = 3);

 private:
  using Place = std::pair<std::size_t, std::size_t>;  // index of the top category, of the subcategory

  std::vector<Text> topcategories_;
  std::unordered_map<Text, std::vector<Text>> subCategories_;
  std::unordered_map<Text, std::unordered_map<Text, Place>> topCat2Index_;
};
