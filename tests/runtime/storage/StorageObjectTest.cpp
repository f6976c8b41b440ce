/*
 * Exercises saved objects end to end: a value is set through `data()`, written by `flush()`, and
 * then read again from disk by a fresh object. `Storage::resetForTests()` separates the two
 * halves, because until then `getLocal` hands back the object already in memory and the file would
 * not be read. Damaged input, failed writes, leftovers of cut-short writes and killed processes
 * are each set up as real files in a `TempDataDir`, which must therefore exist before the first
 * `getLocal` of a test.
 */
#include "runtime/storage/StorageObject.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "TempDataDir.h"
#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A saved game the way the game keeps one: 14 parts, several of them small arrays.
Value savedGame(int round) {
  // Mixes UTF-8 and UTF-16 text, whole and fractional numbers, booleans, null and nested arrays.
  // Only `round` varies, so two calls with different rounds give unequal values.
  return Value(Value::Array{
      round, "0", "1", u"Kr\u00E4he", Value::Array{u"K", u"R", u"\u00C4"}, Value::Array{1, 0, 0, 1, 1}, 37.5, true,
      Value::Array{Value::Array{"A", 0}, Value::Array{"E", 1}}, "en", 3, false, Value(), u"01:42"});
}

// Collects the names of files that were moved out of the way, whatever follows the `.corrupt-`
// marker, since tests cannot foresee the suffix.
std::set<std::string> asideFiles(const TempDataDir& dir) {
  std::set<std::string> found;
  for (const std::string& leaf : dir.entries()) {
    if (leaf.find(".corrupt-") != std::string::npos) found.insert(leaf);
  }
  return found;
}

TEST(StorageObjectTest, FlushedDataReadsBackInALaterRun) {
  TempDataDir dir;
  auto obj = StorageObject::getLocal("savedGame7");
  EXPECT_EQ(obj->name(), "savedGame7");
  // A missing file reads as an empty map, not as null.
  EXPECT_EQ(obj->data(), Value(Value::Map{}));  // no file yet
  obj->data()["state"] = savedGame(4);
  ASSERT_TRUE(obj->flush());
  // The second flush has to replace an existing file, which the first did not.
  obj->data()["state"] = savedGame(5);
  ASSERT_TRUE(obj->flush());
  EXPECT_EQ(dir.entries(), std::set<std::string>{"savedGame7.json"});  // no temporary file left
  EXPECT_EQ(Json::parse(dir.read("savedGame7.json")), obj->data());

  // Drops the object in memory; without this the next `getLocal` would return it and prove nothing
  // about the file.
  Storage::resetForTests();
  auto again = StorageObject::getLocal("savedGame7");
  EXPECT_EQ(again->data().get("state"), savedGame(5));

  // `clear` empties the map and removes the file at once, with no flush in between.
  again->clear();
  EXPECT_EQ(again->data(), Value(Value::Map{}));
  EXPECT_TRUE(dir.entries().empty());
  Storage::resetForTests();
  EXPECT_EQ(StorageObject::getLocal("savedGame7")->data(), Value(Value::Map{}));
}

TEST(StorageObjectTest, UnreadableFilesAreKeptAsideAndReadAsEmpty) {
  // Covers an empty file, cut-off JSON, raw bytes, valid JSON whose top level is no map, trailing
  // text, a broken UTF-8 sequence inside a string, nesting 5000 deep and a lone byte order mark.
  // The binary case passes its length, as the string would otherwise end at its leading NUL.
  const std::string cases[] = {
      "",
      "{\"state\":[1,2",
      std::string("\0\x01\x02\xFF\xFE binary\0", 14),
      "[1,2]",
      "\"just text\"",
      "null",
      "{\"state\":1} trailing",
      "{\"state\":\"\xC3\"}",
      std::string(5000, '['),
      "\xEF\xBB\xBF",
  };
  for (const std::string& bytes : cases) {
    TempDataDir dir;
    dir.write("soundVol4.json", bytes);
    auto obj = StorageObject::getLocal("soundVol4");
    EXPECT_EQ(obj->data(), Value(Value::Map{})) << bytes;
    std::set<std::string> aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 1u) << bytes;
    // `rfind` with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(aside.begin()->rfind("soundVol4.json.corrupt-", 0), 0u);
    EXPECT_EQ(dir.read(*aside.begin()), bytes);
    EXPECT_FALSE(fs::exists(dir.path() / "soundVol4.json"));

    // Once the damaged file has moved, its old name is free and the object saves as usual.
    obj->data()["state"] = 0.5;
    ASSERT_TRUE(obj->flush());
    Storage::resetForTests();
    EXPECT_EQ(StorageObject::getLocal("soundVol4")->data().get("state"), Value(0.5));
    // The later flush and read neither touch the kept file nor set aside another.
    EXPECT_EQ(asideFiles(dir), aside);
  }
}

TEST(StorageObjectTest, SetAsideNeverReplacesAnEarlierOne) {
  TempDataDir dir;
  const std::string damaged[] = {"{1", "{2", "{3"};  // all within the same second
  for (const std::string& bytes : damaged) {
    dir.write("fontStyle.json", bytes);
    // Makes `getLocal` read the file just written instead of returning the object of the previous
    // pass.
    Storage::resetForTests();
    EXPECT_EQ(StorageObject::getLocal("fontStyle")->data().size(), 0u);
  }
  std::set<std::string> kept;
  // Contents are compared rather than names: had one move replaced an earlier one, a text would be
  // missing from the set.
  for (const std::string& leaf : asideFiles(dir)) kept.insert(dir.read(leaf));
  EXPECT_EQ(kept, std::set<std::string>(std::begin(damaged), std::end(damaged)));
}

TEST(StorageObjectTest, AFolderInPlaceOfTheFileIsMovedAside) {
  TempDataDir dir;
  fs::create_directory(dir.path() / "updatesV7.json");
  // A file inside makes the folder non-empty, so it cannot simply be removed like an empty one,
  // and its content shows below that the folder moved whole.
  dir.write("updatesV7.json/inside", "x");
  auto obj = StorageObject::getLocal("updatesV7");
  EXPECT_EQ(obj->data().size(), 0u);
  ASSERT_EQ(asideFiles(dir).size(), 1u);
  EXPECT_EQ(dir.read(*asideFiles(dir).begin() + "/inside"), "x");
  obj->data()["state"] = 7;
  EXPECT_TRUE(obj->flush());
}

TEST(StorageObjectTest, AReaderCanSetAFileOfTheWrongShapeAside) {
  TempDataDir dir;
  const std::string bytes = R"({"state":"not a pair"})";
  dir.write("soundVol4.json", bytes);
  auto obj = StorageObject::getLocal("soundVol4");
  ASSERT_EQ(obj->data().get("state"), Value("not a pair"));
  // The JSON here parses, so only the caller can tell that its shape is wrong. `setAside` moves
  // the file and also empties the map in memory.
  EXPECT_TRUE(obj->setAside("holds no volume pair"));
  EXPECT_EQ(obj->data(), Value(Value::Map{}));
  ASSERT_EQ(asideFiles(dir).size(), 1u);
  EXPECT_EQ(dir.read(*asideFiles(dir).begin()), bytes);
  EXPECT_FALSE(fs::exists(dir.path() / "soundVol4.json"));
  EXPECT_TRUE(obj->setAside("again"));  // nothing left to set aside
  EXPECT_EQ(asideFiles(dir).size(), 1u);


  obj->data()["state"] = Value::Array{0, 600};
  ASSERT_TRUE(obj->flush());
  Storage::resetForTests();
  EXPECT_EQ(StorageObject::getLocal("soundVol4")->data().get("state"), Value(Value::Array{0, 600}));
  EXPECT_EQ(dir.read(*asideFiles(dir).begin()), bytes);
}

TEST(StorageObjectTest, FailedFlushesSayFalseAndKeepTheOldFile) {
  TempDataDir dir;
  auto obj = StorageObject::getLocal("lastSecret");
  obj->data()["state"] = "token";
  ASSERT_TRUE(obj->flush());
  const std::string before = dir.read("lastSecret.json");

  // `data()` gives a reference, so the whole top-level value can be replaced; `flush` then refuses
  // it before the file changes.
  obj->data() = Value(3);  // no longer a map
  EXPECT_FALSE(obj->flush());
  EXPECT_EQ(dir.read("lastSecret.json"), before);

  // A data folder that cannot be made.
  dir.write("plain-file", "");
  // `plain-file` is a regular file, so no folder can be created beneath it.
  Storage::setDataDir(dir.path() / "plain-file" / "data");
  auto lost = StorageObject::getLocal("lastSecret");
  lost->data()["state"] = "other";
  EXPECT_FALSE(lost->flush());
  EXPECT_EQ(dir.read("lastSecret.json"), before);
}

TEST(StorageObjectTest, TemporaryFilesOfACutShortFlushAreRemoved) {
  TempDataDir dir;
  dir.write("playerNames.json", R"({"state":["A","B"]})");
  // Half a document, as left by a write that stopped midway. The names differ in detail: `a1B2c3`
  // has six characters after `.tmp-`, `notmine` has seven, and `playerNames2.json` is another
  // object's stem. Only the first leftover may go.
  dir.write("playerNames.json.tmp-a1B2c3", R"({"sta)");
  dir.write("playerNames2.json.tmp-a1B2c3", "belongs to another object");
  dir.write("playerNames.json.tmp-notmine", "not a temporary file of ours");
  auto obj = StorageObject::getLocal("playerNames");
  EXPECT_EQ(obj->data().get("state"), Value(Value::Array{"A", "B"}));
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"playerNames.json", "playerNames2.json.tmp-a1B2c3",
                                                  "playerNames.json.tmp-notmine"}));
}

// A child process flushes two values in turn as fast as it can and is killed with SIGKILL at a
// random moment; the file must then hold one of the two values, whole.
TEST(StorageObjectTest, AKilledFlushLeavesTheOldOrTheNewValue) {
  TempDataDir dir;
  const Value small = savedGame(1);
  const Value large(Value::Array{Text(60'000, u'\u00E9'), savedGame(2)});  // slow to write
  auto obj = StorageObject::getLocal("savedGame09");
  obj->data()["state"] = small;
  ASSERT_TRUE(obj->flush());

  // Kill within a few flush times after the child's first flush, so that kills land both between
  // and inside flushes.
  long flushTime = 1'000'000;
  // Times the flushes of large, small and large, and keeps the shortest time in microseconds,
  // capped at one second.
  for (int i = 0; i < 3; ++i) {
    auto start = Clock::now();
    obj->data()["state"] = i % 2 ? small : large;
    ASSERT_TRUE(obj->flush());
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    flushTime = std::min<long>(flushTime, took);
  }
  std::mt19937 rng(std::random_device{}());
  // The wait runs from 0 to three of the shortest flush times plus 100 microseconds.
  std::uniform_int_distribution<long> delay(0, 3 * flushTime + 100);

  const auto deadline = Clock::now() + std::chrono::seconds(4);
  int rounds = 0, sawSmall = 0, sawLarge = 0;
  for (; rounds < 200 && Clock::now() < deadline; ++rounds) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child shares the data folder with the parent. It must leave through `_exit` or a signal:
    // an ordinary return would run the destructor of `dir` and delete the folder the parent still
    // uses.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      auto o = StorageObject::getLocal("savedGame09");
      for (unsigned i = 0;; ++i) {
        o->data()["state"] = i % 2 ? small : large;
        if (!o->flush()) _exit(1);
        // Reports once, after the first flush, so the parent never starts its delay before the
        // child has begun writing.
        if (i == 0 && write(ready[1], "r", 1) != 1) _exit(1);
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes `read` return
    // 0 instead of blocking for ever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the child could not flush";
    close(ready[0]);
    usleep(static_cast<useconds_t>(delay(rng)));
    kill(child, SIGKILL);
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself after a failed flush has exited rather than been signalled, and
    // fails here.
    ASSERT_TRUE(WIFSIGNALED(status));

    Storage::resetForTests();
    const Value state = StorageObject::getLocal("savedGame09")->data().get("state");
    ASSERT_TRUE(state == small || state == large) << "round " << rounds << ": " << Json::serialise(state).substr(0, 80);
    (state == small ? sawSmall : sawLarge)++;
    // A half-written file would have been moved aside on reading, so none may appear.
    ASSERT_TRUE(asideFiles(dir).empty());
  }
  EXPECT_GE(rounds, 20);
  // Both values were seen, so the kills did land at different moments of the loop.
  EXPECT_GT(sawSmall, 0);
  EXPECT_GT(sawLarge, 0);
}

}  // namespace
}  // namespace storage
