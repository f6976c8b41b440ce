// The score tables' local lists and own entries: filing results, what is stored and read back,
// the session marker across runs, and stored values of the wrong shape.
#include "highscore/ScoreStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "ads/SmaatoProvider.h"
#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/runtime/storage/TempDataDir.h"
#include "tests/support/ValuePrinter.h"

namespace {

using storage::Json;
using storage::StorageObject;
using storage::Value;

// Tests of several runs on one device: the folder in dir stays the same for a whole test, while
// the static state of ScoreStore and the storage is dropped between runs.
class ScoreStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storage::Storage::resetForTests();
    ScoreStore::resetRun();
    SmaatoProvider::countryCode = u"de";
  }
  void TearDown() override {
    storage::Storage::resetForTests();
    ScoreStore::resetRun();
    SmaatoProvider::countryCode = u"non";
  }
  // A new run on the same data folder.
  void relaunch() {
    // Clears only what is held in memory, so the next ScoreStore has to read its values from the
    // files.
    storage::Storage::resetForTests();
    ScoreStore::resetRun();
  }
  Value stored(const std::string& name) { return StorageObject::getLocal(name)->data().get("state"); }
  // Writes the file directly and not through a StorageObject, so a test can plant shapes the
  // program would not store. It has to come before the ScoreStore that is to read the value is
  // built.
  void store(const std::string& name, const std::string& json) {
    dir.write(storage::Storage::fileName(name), "{\"state\":" + json + "}");
  }
  static std::vector<double> points(const ScoreStore& s) {
    std::vector<double> out;
    for (const auto& r : s.list()) out.push_back(r.at(1).asNumber());
    return out;
  }
  // Counts the files in which unusable stored values were kept, told by ".corrupt-" in their
  // names.
  std::size_t asideCount() {
    std::size_t n = 0;
    for (const auto& leaf : dir.entries()) n += leaf.find(".corrupt-") != std::string::npos;
    return n;
  }
  TempDataDir dir;
};

TEST_F(ScoreStoreTest, FirstResultOnAFreshDevice) {
  ScoreStore s("Normal");
  EXPECT_EQ(s.objname(), "vexiluneNormal");
  EXPECT_EQ(s.indi(), 1);
  EXPECT_TRUE(s.list().empty());
  EXPECT_FALSE(s.lastLocalHighscore());
  EXPECT_EQ(s.ownEntry(false), nullptr);
  s.add(u"Ann", 120, 0, 7);
  ASSERT_EQ(s.list().size(), 1u);
  // Two records come from one result. The local one ends in the row's index in the list, here 0;
  // the other ends in the server's place, still -1, and the country.
  EXPECT_EQ(*s.lastLocalHighscore(), (ScoreStore::Row{u"Ann", 120, u"7", 0}));
  EXPECT_EQ(*s.lastHighscore, (ScoreStore::Row{u"Ann", 120, u"7", -1, u"de"}));
  EXPECT_NE(s.ownEntry(false), nullptr);
  // Online the entry shows only once the server placed it.
  EXPECT_EQ(s.ownEntry(true), nullptr);
  (*s.lastHighscore)[3] = Value(4);
  // The result points at the record itself and not at a copy, so it follows later changes to
  // lastHighscore.
  EXPECT_EQ(s.ownEntry(true), &*s.lastHighscore);
  (*s.lastHighscore)[3] = Value(NAN);
  EXPECT_EQ(s.ownEntry(true), nullptr);
}

// An unknown word is not an error: it gives 0, the same index as Easy.
TEST_F(ScoreStoreTest, DifficultyWords) {
  for (auto [word, index] : std::vector<std::pair<std::string, int>>{{"Easy", 0}, {"Normal", 1}, {"Hard", 2}, {"x", 0}})
    EXPECT_EQ(ScoreStore::difficultyIndex(word), index) << word;
}

// A new row goes behind those with equal points. C with 50 follows A and gets index 2; D with 80
// then follows B and gets index 1, which moves both rows of 50 down.
TEST_F(ScoreStoreTest, EqualPointsGoAfterTheEarlierRows) {
  ScoreStore s("Easy");
  s.add(u"A", 50, 0, 3);
  s.add(u"B", 80, 0, 4);
  s.add(u"C", 50, 0, 5);
  EXPECT_EQ(points(s), (std::vector<double>{80, 50, 50}));
  EXPECT_EQ(s.lastLocalHighscore()->at(3).asNumber(), 2);
  EXPECT_EQ(s.list()[2].at(0).asText(), u"C");
  s.add(u"D", 80, 0, 6);
  EXPECT_EQ(s.lastLocalHighscore()->at(3).asNumber(), 1);
  EXPECT_EQ(s.list()[1].at(0).asText(), u"D");
}

TEST_F(ScoreStoreTest, AFullListKeepsTheHundredBestAndTheNewest) {
  Value::Array rows;
  // Points run from 1000 down to 900, so the list is already full with 101 rows.
  for (int i = 0; i < 101; ++i) rows.push_back(Value::Array{u"P" + text::fromUtf8(std::to_string(i)), 1000 - i, 0, 3});
  struct Case {
    double points;
    double index;
  };
  // The new row is kept even if it is the worst. With 1 point it takes index 100, in place of the
  // row of 900; with 5000 it takes index 0, and the list then ends at 901.
  for (Case c : {Case{1, 100}, Case{5000, 0}}) {
    relaunch();
    store("vexiluneHardv2", Json::serialise(Value(rows)));
    ScoreStore s("Hard");
    ASSERT_EQ(s.list().size(), 101u);
    s.add(u"New", c.points, 0, 9);
    ASSERT_EQ(s.list().size(), 101u) << c.points;
    EXPECT_EQ(s.lastLocalHighscore()->at(3).asNumber(), c.index);
    EXPECT_EQ(s.list()[static_cast<std::size_t>(c.index)].at(0).asText(), u"New");
    // The lowest earlier row (900 points) is gone, the one above it stays.
    EXPECT_EQ(s.list().back().at(1).asNumber(), c.points == 1 ? 1 : 901);
  }
}

TEST_F(ScoreStoreTest, StoredShapesReadBackInTheNextRun) {
  {
    ScoreStore s("Easy");
    s.add(u"Zo\u00EB", 123.5, 0, 12.5);
    s.add(u"Bo", 300, 0, 2);
  }
  // List rows are ordered by points and not by time of entry, and hold clicks and rounds as
  // numbers. The two single records below hold the rounds as text and describe Bo, the last result
  // added.
  EXPECT_EQ(stored("vexiluneEasyv2"),
            Value(Value::Array{Value::Array{u"Bo", 300, 0, 2}, Value::Array{u"Zo\u00EB", 123.5, 0, 12.5}}));
  EXPECT_EQ(stored("lastLocalScore2vexiluneEasy"), Value(Value::Array{u"Bo", 300, u"2", 0}));
  EXPECT_EQ(stored("lastScore2vexiluneEasy"), Value(Value::Array{u"Bo", 300, u"2", -1, u"de"}));
  EXPECT_EQ(stored("updatesHigh2"), Value(Value::Array{true, true, true, true, true}));
  relaunch();
  ScoreStore again("Easy");
  EXPECT_EQ(points(again), (std::vector<double>{300, 123.5}));
  EXPECT_EQ(*again.lastLocalHighscore(), (ScoreStore::Row{u"Bo", 300, u"2", 0}));
  EXPECT_EQ(*again.lastHighscore, (ScoreStore::Row{u"Bo", 300, u"2", -1, u"de"}));
  // Nothing set aside means that every shape written by add passes the checks made on reading.
  EXPECT_EQ(asideCount(), 0u);
}

// Without a stored marker the first store sets reset and writes a marker of five values; the next
// run finds it complete and leaves reset false.
TEST_F(ScoreStoreTest, TheMarkerDropsTheSessionForOneRunOnly) {
  ScoreStore first("Easy");
  EXPECT_TRUE(ScoreStore::reset);
  ScoreStore second("Normal");
  EXPECT_TRUE(ScoreStore::reset);  // shared by the tables, never cleared in the run
  relaunch();
  ScoreStore next("Easy");
  EXPECT_FALSE(ScoreStore::reset);
  // A short marker resets again and is filled up; a longer one is written back as it is.
  relaunch();
  store("updatesHigh2", "[true,true]");
  ScoreStore shortMarker("Easy");
  EXPECT_TRUE(ScoreStore::reset);
  EXPECT_EQ(stored("updatesHigh2").size(), 5u);
  relaunch();
  // Six values are enough, and they are kept as numbers and not turned into true.
  store("updatesHigh2", "[1,2,3,4,5,6]");
  ScoreStore longMarker("Easy");
  EXPECT_FALSE(ScoreStore::reset);
  EXPECT_EQ(stored("updatesHigh2"), Value(Value::Array{1, 2, 3, 4, 5, 6}));
}

TEST_F(ScoreStoreTest, MalformedStoredValuesAreDroppedAndKeptAside) {
  // Only "ok" and "ok2" have the right form: text, number, number, number and no fifth column.
  // Each of the others breaks one part of it.
  store("vexiluneNormalv2",
        R"([["ok",10,0,2],["pts as text","10",0,2],[5,10,0,2],["no clicks",10,null,2],["short",10,0],)"
        R"(["long",10,0,2,"de"],["rounds text",10,0,"2"],"row",null,["ok2",30,0,4]])");
  // An index must be whole, so 0.5 spoils this record; the next one is refused because its country
  // is missing.
  store("lastLocalScore2vexiluneNormal", R"(["x",10,"2",0.5])");
  store("lastScore2vexiluneNormal", R"(["x",10,"2",-1])");
  ScoreStore s("Normal");
  // The file has 10 before 30, so the rows are put in order of points when they are read.
  EXPECT_EQ(points(s), (std::vector<double>{30, 10}));
  EXPECT_FALSE(s.lastLocalHighscore());
  EXPECT_FALSE(s.lastHighscore);
  // One for each of the three names; the list counts too, although two of its rows were usable.
  EXPECT_EQ(asideCount(), 3u);
  // The next result writes the good rows with it.
  s.add(u"n", 20, 0, 1);
  EXPECT_EQ(stored("vexiluneNormalv2").size(), 3u);

  // Values that are not arrays count as absent.
  relaunch();
  store("vexiluneHardv2", R"({"a":1})");
  store("lastLocalScore2vexiluneHard", R"("x")");
  ScoreStore hard("Hard");
  EXPECT_TRUE(hard.list().empty());
  EXPECT_FALSE(hard.lastLocalHighscore());
}

TEST_F(ScoreStoreTest, AddReturnsWhateverTheSenderAndTheStorageDo) {
  ScoreStore s("Easy");
  // A data folder that takes no file, and a sender that throws.
  std::filesystem::path blocked = dir.path() / "blocked";
  // A plain file where the data folder should be makes every attempt to store fail.
  std::ofstream(blocked) << "a file, not a folder";
  storage::Storage::setDataDir(blocked);
  storage::Storage::resetForTests();
  ScoreStore t("Hard");
  bool sent = false;
  t.add(u"A", 10, 0, 1, [&](const ScoreStore::Row& row) {
    sent = true;
    // The sender gets the list form of the row, with clicks and numeric rounds, not the own entry
    // with its place and country.
    EXPECT_EQ(Value(row), Value(Value::Array{u"A", 10, 0, 1}));
    throw std::runtime_error("network down");
  });
  // add swallowed the sender's exception. The result is still in the list and in the local record,
  // so neither a failed send nor a failed save loses it during the run.
  EXPECT_TRUE(sent);
  EXPECT_EQ(t.list().size(), 1u);
  EXPECT_TRUE(t.lastLocalHighscore());
  // The data folder is a static setting, so the blocked path must not be left behind for later
  // tests.
  storage::Storage::setDataDir(dir.path());
}

}  // namespace
