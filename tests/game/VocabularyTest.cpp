/*
 * Checks the word list model twice: on a small hand-made list whose answers are written out, then
 * on the real list of each language, compared with its own stored data. In the model a top
 * category leads to its subcategory names, and both together lead to the words, which are put in
 * upper case on the way out. The language table supplies the lists by code, and with them the name
 * of the random category that comes first. The tests build their own lists and share no state.
 */
#include "game/Vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/words/WordListTable.h"
#include "runtime/text/Text.h"

namespace {

using Words = std::vector<Text>;

// A small list with everything the model must handle: the random category, a word in two
// categories, words not yet in upper case and a category with a second subcategory.
class SmallList : public Vocabulary {
 public:
  // Each entry is a category name followed by its blocks, and each block is a subcategory name
  // with its words. HUND stands in two categories, and Sport is the one category with a block
  // besides "-".
  SmallList() {
    categorized = {
        {u"Zuf\u00e4llig", {{u"-", {}}}},
        {u"Tiere", {{u"-", {u"HUND", u"katze", u"Vogel", u"stra\u00dfe", u"3D-DRUCK"}}}},
        {u"Farben", {{u"-", {u"ROT", u"HUND"}}}},
        {u"Sport", {{u"-", {u"BALL"}}, {u"Winter", {u"SKI", u"RODEL"}}}},
    };
    // init() works on the filled data, so it has to come after the assignment.
    init();
  }
};

std::string show(const Words& words) {
  // The opening bracket makes the size 1, so the first word gets no comma: BALL and SKI give
  // "[BALL, SKI]", and no words give "[]".
  std::string out = "[";
  for (const Text& w : words) out += (out.size() > 1 ? ", " : "") + text::toUtf8(w);
  return out + "]";
}

TEST(VocabularyTest, TopCategoriesAndSubcategoriesGoByExactName) {
  SmallList list;
  EXPECT_EQ(list.topCategories(), (Words{u"Zuf\u00e4llig", u"Tiere", u"Farben", u"Sport"}));

  const Words* sport = list.getSubcategories(u"Sport");
  ASSERT_NE(sport, nullptr);
  EXPECT_EQ(*sport, (Words{u"-", u"Winter"}));
  // This compares addresses, not contents: repeated calls must hand out the same array.
  EXPECT_EQ(list.getSubcategories(u"Sport"), sport) << "the model's own array, not a copy";
  ASSERT_NE(list.getSubcategories(u"Zuf\u00e4llig"), nullptr);
  EXPECT_EQ(*list.getSubcategories(u"Zuf\u00e4llig"), Words{u"-"});

  // A change of case, a trailing space or a missing letter each makes the name unknown, and
  // unknown names give a null pointer that callers must check.
  for (const Text& missing : {Text(u"tiere"), Text(u"Tiere "), Text(u"Tier"), Text(u"")})
    EXPECT_EQ(list.getSubcategories(missing), nullptr) << text::toUtf8(missing);
}

TEST(VocabularyTest, GetVocabularyFollowsTheSubcategoryArgument) {
  SmallList list;
  // The ß stays as it is in upper case and does not become SS, so the word keeps its six letters.
  const Words tiere{u"HUND", u"KATZE", u"VOGEL", u"STRA\u00dfE", u"3D-DRUCK"};
  // Only the first element is searched for a comma, and only one with something before it splits.
  // So {"-,Winter", "x"} becomes "-" and "Winter", and the unknown "x" is lost with the old
  // argument. In contrast, ",-" stays one unknown name, and "-," splits into "-" and an empty
  // name. One unknown name empties the whole result, even when the others are good.
  struct Case {
    const char* what;
    Text top;
    Words subcategories;
    Words expected;
  } cases[] = {
      {"whole category, upper case, list order", u"Tiere", {u"-"}, tiere},
      {"a word of two categories, first", u"Farben", {u"-"}, {u"ROT", u"HUND"}},
      {"random category has no words", u"Zuf\u00e4llig", {u"-"}, {}},
      {"no subcategory asked", u"Tiere", {}, {}},
      {"one unknown subcategory drops all", u"Tiere", {u"-", u"x"}, {}},
      {"unknown top category", u"Tier", {u"-"}, {}},
      {"top category by exact case", u"sport", {u"-"}, {}},
      {"two subcategories in order", u"Sport", {u"-", u"Winter"}, {u"BALL", u"SKI", u"RODEL"}},
      {"comma-joined names are split", u"Sport", {u"Winter,-"}, {u"SKI", u"RODEL", u"BALL"}},
      {"the split replaces the whole argument", u"Sport", {u"-,Winter", u"x"}, {u"BALL", u"SKI", u"RODEL"}},
      {"the same name twice gives the words twice", u"Sport", {u"-,-"}, {u"BALL", u"BALL"}},
      {"a leading comma does not split", u"Sport", {u",-"}, {}},
      {"an empty part is an unknown name", u"Sport", {u"-,"}, {}},
      {"only the first element is split", u"Sport", {u"-", u"Winter,-"}, {}},
  };
  for (const Case& c : cases) {
    Words got = list.getVocabulary(c.top, c.subcategories);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << show(got);
  }
}

TEST(VocabularyTest, GetVocabularyHandsOutAFreshArray) {
  SmallList list;
  Words first = list.getVocabulary(u"Farben", {u"-"});
  first.clear();
  EXPECT_EQ(list.getVocabulary(u"Farben", {u"-"}), (Words{u"ROT", u"HUND"}));
  // Index 1 is Tiere, as the random category holds index 0. Its second word is still in lower
  // case, so the upper case is made on the copy handed out.
  EXPECT_EQ(list.categorizedData()[1].block[0].words[1], u"katze") << "the stored list is untouched";
}

TEST(VocabularyTest, RandomCategoryNamesAreFoundByContainment) {
  for (const WordListTable::Language& language : WordListTable::languages())
    EXPECT_TRUE(Vocabulary::isRandomCategoryName(Text(language.randomCategory))) << language.code;
  // The name asked for is looked up inside the random names joined by commas, not the other way
  // round. That is why "io,Acaso" counts: it runs from the end of one name into the next.
  // "Aleatoris" fails because its last letter breaks the match.
  struct Case {
    Text name;
    bool random;
  } cases[] = {
      {u"Aleatori", true},                    // Catalan, also the start of the Spanish "Aleatorio"
      {u"Aleatorio", true}, {u"Acas", true},  // any part of a name counts
      {u"io,Acaso", true},  {u"", true},        {u"random", false},  // case-sensitive
      {u"Natura", false},   {u"Zufall", false}, {u"Aleatoris", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Vocabulary::isRandomCategoryName(c.name), c.random) << text::toUtf8(c.name);
}

TEST(VocabularyTest, EnglishLabelsChangeOnlyTheShownText) {
  // The whole name House has a label of its own, but "The House" only loses its "The " and is not
  // looked up again, so it gives "House". The space belongs to the match, which leaves Theatre
  // alone, and the match may also stand inside a name, as in "Around The World".
  struct Case {
    Text name;
    Text label;
  } cases[] = {
      {u"House", u"At Home"},       {u"The City", u"City"}, {u"Around The World", u"Around World"},
      {u"The The End", u"The End"},  // only the first "The " goes
      {u"Theatre", u"Theatre"},     {u"Houses", u"Houses"}, {u"The House", u"House"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordListTable::englishCategoryLabel(c.name), c.label) << text::toUtf8(c.name);
}

TEST(VocabularyTest, TableBuildsEveryLanguageAndNothingElse) {
  auto languages = WordListTable::languages();
  ASSERT_EQ(languages.size(), 14u);
  auto offered = WordListTable::offeredCodes();
  ASSERT_EQ(offered.size(), 13u);
  std::set<std::string_view> codes;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    codes.insert(languages[i].code);
    // The offered codes are the first 13 rows in table order, so the bound keeps the comparison
    // off the fourteenth, which is Portuguese.
    if (i < offered.size()) {
      EXPECT_EQ(offered[i], languages[i].code);
      EXPECT_FALSE(languages[i].listName.empty()) << languages[i].code;
    }
  }
  // A set drops duplicates, so a size of 14 shows that no code appears twice.
  EXPECT_EQ(codes.size(), 14u);
  ASSERT_NE(WordListTable::find("pt"), nullptr);
  EXPECT_TRUE(WordListTable::find("pt")->listName.empty()) << "Portuguese is not offered";

  // Codes are matched exactly: upper case, a trailing space or a region ending finds no row and
  // builds no list.
  for (const char* unknown : {"", "xx", "EN", "en ", "pt-BR"}) {
    EXPECT_EQ(WordListTable::makeVocabulary(unknown), nullptr) << unknown;
    EXPECT_EQ(WordListTable::find(unknown), nullptr) << unknown;
  }
}

// Every built list answers through the model what it stores: its names in order, the random
// category of its table row first, and each category's words in upper case.
TEST(VocabularyTest, EveryListAnswersItsStoredData) {
  // The loop runs over the whole table, not the offered codes, so Portuguese must build a list as
  // well.
  for (const WordListTable::Language& language : WordListTable::languages()) {
    SCOPED_TRACE(std::string(language.code));
    std::unique_ptr<Vocabulary> list = WordListTable::makeVocabulary(language.code);
    ASSERT_NE(list, nullptr);
    const auto& data = list->categorizedData();
    ASSERT_FALSE(list->topCategories().empty());
    EXPECT_EQ(list->topCategories().front(), Text(language.randomCategory));
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // arrays.
    ASSERT_EQ(list->topCategories().size(), data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
      EXPECT_EQ(list->topCategories()[i], data[i].name);
      const Words* subcategories = list->getSubcategories(data[i].name);
      ASSERT_NE(subcategories, nullptr);
      // The real lists have a single block "-" in each category, so asking for "-" must return all
      // the words of that category.
      EXPECT_EQ(*subcategories, Words{u"-"});
      ASSERT_EQ(data[i].block.size(), 1u);
      Words upper;
      // The expected words are made from the stored ones in their order, so a word dropped,
      // doubled or moved by the model shows up here.
      for (const Text& word : data[i].block[0].words) upper.push_back(text::toUpper(word));
      EXPECT_EQ(list->getVocabulary(data[i].name, {u"-"}), upper);
    }
  }
}

}  // namespace
