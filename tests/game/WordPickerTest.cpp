// The word choice and the played-words memory, on a small word list of our own.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/Vocabulary.h"
#include "game/WordPicker.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/TestDir.h"

namespace {

using storage::Value;

// The random category and three others.
class TinyList : public Vocabulary {
 public:
  explicit TinyList(std::vector<std::pair<Text, std::vector<Text>>> cats) {
    categorized.push_back({u"Random", {{u"-", {}}}});
    for (auto& [name, words] : cats) categorized.push_back({name, {{u"-", words}}});
    init();
  }
};

class WordChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = uniqueTestDir("vexilune-words");
    storage::Storage::setDataDir(dir);
  }
  void TearDown() override {
    storage::Storage::resetForTests();
    std::filesystem::remove_all(dir);
  }
  Value stored(const Text& category) {
    return storage::StorageObject::getLocal(WordPicker::memoryName(category))->data().get("state");
  }
  void store(const Text& category, Value v) {
    auto so = storage::StorageObject::getLocal(WordPicker::memoryName(category));
    so->data()["state"] = std::move(v);
    ASSERT_TRUE(so->flush());
  }
  std::filesystem::path dir;
  TinyList list{{{u"Animals", {u"CAT", u"DOG"}},
                 {u"Food Of The  World", {u"RICE"}},
                 {u"Tools", {u"SAW", u"AXE", u"THISISTOOLONGFORIT"}}}};
  WordPicker picker;
};

TEST_F(WordChoice, RandomCategoryDrawsEvenlyAmongTheOthersAndMemoryGoesByName) {
  picker.reload(&list, u"Random");
  std::map<Text, int> seen;
  for (int i = 0; i < 900; ++i) {
    Text cat;
    Text w = picker.choose(&list, u"Random", 12, cat);
    ++seen[cat];
    EXPECT_NE(w, u"THISISTOOLONGFORIT");
  }
  EXPECT_EQ(seen.count(u"Random"), 0u);
  for (auto& [cat, n] : seen) EXPECT_NEAR(n, 300, 60) << text::toUtf8(cat);
  // One memory per chosen name, its first six blanks removed.
  EXPECT_EQ(WordPicker::memoryName(u"Ar hap"), "playedWordsxxxArhap");
  EXPECT_EQ(WordPicker::memoryName(u"a b c d e f g h"), "playedWordsxxxabcdefg h");
  // A category runs out: all fitting words once, then the memory starts again.
  picker.reload(&list, u"Tools");
  Text cat;
  std::set<Text> got{picker.choose(&list, u"Tools", 12, cat), picker.choose(&list, u"Tools", 12, cat)};
  EXPECT_EQ(got, (std::set<Text>{u"SAW", u"AXE"}));
  picker.choose(&list, u"Tools", 12, cat);
  EXPECT_EQ(picker.played().size(), 1u);
  // A chosen category the list lacks falls back to one with words.
  Text w = picker.choose(&list, u"Nowhere", 12, cat);
  EXPECT_FALSE(w.empty());
  EXPECT_NE(cat, u"Nowhere");
}

TEST_F(WordChoice, TheMemoryKeepsOnlyWordsOfItsOwnCategory) {
  // Stored words of other categories, and what is no word at all, are dropped on reading.
  store(u"Animals", Value(Value::Array{Value(u"CAT"), Value(u"RICE"), Value(u"SAW"), Value(3), Value(u"CAT")}));
  picker.reload(&list, u"Animals");
  EXPECT_EQ(picker.played(), std::vector<Text>{u"CAT"});
  Text cat;
  EXPECT_EQ(picker.choose(&list, u"Animals", 12, cat), u"DOG") << "CAT was played";
  picker.write();
  EXPECT_EQ(stored(u"Animals"), Value(Value::Array{Value(u"CAT"), Value(u"DOG")}));
  // A category whose words are all too long gives way to another, whose words this memory does
  // not take.
  TinyList longOnes{{{u"Animals", {u"HIPPOPOTAMUSES"}}, {u"Food", {u"RICE"}}}};
  picker.reload(&longOnes, u"Animals");
  EXPECT_TRUE(picker.played().empty()) << "CAT and DOG are no words of this list's animals";
  EXPECT_EQ(picker.choose(&longOnes, u"Animals", 12, cat), u"RICE");
  EXPECT_EQ(cat, u"Food");
  EXPECT_TRUE(picker.played().empty());
  // The random category's memory takes the words of every category, and no others.
  store(u"Random", Value(Value::Array{Value(u"RICE"), Value(u"AXE"), Value(u"HAMMER")}));
  picker.reload(&list, u"Random");
  EXPECT_EQ(picker.played(), (std::vector<Text>{u"RICE", u"AXE"}));
}

}  // namespace
