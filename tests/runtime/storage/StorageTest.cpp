/*
 * Checks how object names become file names and where the data folder lies. `fileName` and
 * `objectName` are tested as a pair first, then the same list of awkward names is sent through
 * real objects to see which files appear on disk. The remaining tests cover the sharing of objects
 * by name and the choice of default folder from the environment.
 */
#include "runtime/storage/Storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "TempDataDir.h"
#include "runtime/storage/StorageObject.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// The two names of 300 characters differ only in the last one, so merely cutting long names would
// make them collide. The 120 slashes would take 360 bytes at three bytes per escape, above the
// limit of 210. `%41` must not be mistaken for an escaped letter.
const std::string kAwkwardNames[] = {
    "settings-general",
    "savedGame09",
    "",
    ".",
    "..",
    "../../etc/passwd",
    "a/b",
    "/abs",
    "a\\b",
    std::string("nul\0x", 5),
    "\xC3\xA9t\xC3\xA9",
    ".hidden",
    "a.json",
    "a.json.corrupt-1",
    "%41",
    "%",
    "~",
    "a b\tc\n",
    std::string(300, 'x'),
    std::string(299, 'x') + "y",
    std::string(120, '/') + "z",
};

TEST(StorageTest, FileNamesAreSafeDistinctAndReversible) {
  std::set<std::string> seen;
  for (const std::string& name : kAwkwardNames) {
    std::string file = Storage::fileName(name);
    SCOPED_TRACE(file);
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_NE(file[0], '.');
    EXPECT_LE(file.size(), 210u);
    EXPECT_EQ(file.substr(file.size() - 5), ".json");
    EXPECT_TRUE(seen.insert(file).second) << "two names share a file";
    // Only shorter names have to be recoverable from the file name; the three long ones need only
    // be distinct and within the limit.
    if (name.size() < 60) {
      EXPECT_EQ(Storage::objectName(file), name);
    }
  }
  // File names that `fileName` never makes.
  for (const char* other : {"a.txt", "a.b.json", ".json", "%2.json", "%4G.json", "a%2f.json", "%41.json", "a~1.json"}) {
    // Refusing other spellings keeps one file per object: `%41` would decode to "A", but capital
    // letters are written as they are.
    EXPECT_EQ(Storage::objectName(other), std::nullopt) << other;
  }
}

TEST(StorageTest, ObjectsWithAwkwardNamesStayInsideTheFolder) {
  TempDataDir root;
  // Three levels deep, so that an escape is caught by the walk below: `../../etc/passwd` taken
  // literally would land in `x/etc/passwd`, still under `root`.
  const fs::path data = root.path() / "x" / "y" / "data";
  Storage::setDataDir(data);
  for (const std::string& name : kAwkwardNames) {
    auto obj = StorageObject::getLocal(name);
    obj->data()["state"] = Value(name);
    ASSERT_TRUE(obj->flush()) << name;
  }
  // Nothing was written anywhere but in the data folder, and only one file per object.
  std::set<fs::path> everything;
  for (const auto& e : fs::recursive_directory_iterator(root.path())) everything.insert(e.path());
  std::set<fs::path> expected = {root.path() / "x", root.path() / "x" / "y", data};
  for (const std::string& name : kAwkwardNames) expected.insert(data / Storage::fileName(name));
  EXPECT_EQ(everything, expected);

  Storage::resetForTests();
  for (const std::string& name : kAwkwardNames) {
    EXPECT_EQ(StorageObject::getLocal(name)->data().get("state"), Value(name)) << name;
  }
}

TEST(StorageTest, OneObjectPerNameUntilReset) {
  TempDataDir dir;
  auto a = StorageObject::getLocal("isRating");
  EXPECT_EQ(a, StorageObject::getLocal("isRating"));
  EXPECT_NE(a, StorageObject::getLocal("isRating2"));
  a->data()["state"] = true;  // not flushed
  Storage::resetForTests();
  auto b = StorageObject::getLocal("isRating");
  EXPECT_NE(a, b);
  // The unflushed value lived only in the dropped object.
  EXPECT_TRUE(b->data().get("state").isNull());
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since `setenv` may invalidate the pointer that `getenv` returned.
    // An unset variable leaves `old_` empty, which the destructor turns into `unsetenv`.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StorageTest, DefaultFolderFollowsXdgAndIsPrivate) {
  TempDataDir root;
  const std::string xdg = (root.path() / "xdg").string();
  const std::string home = (root.path() / "home").string();
  ScopedEnv homeEnv("HOME", home.c_str());
  struct Case {
    const char* xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {xdg.c_str(), fs::path(xdg) / "vexilune"},
      {"relative/xdg", fs::path(home) / ".local" / "share" / "vexilune"},  // relative: ignored
      {nullptr, fs::path(home) / ".local" / "share" / "vexilune"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    // An empty path ends the explicit choice, so the folder is worked out from the variables set
    // just above.
    Storage::setDataDir({});
    EXPECT_EQ(Storage::dataDir(), c.expected);
    struct stat st;
    ASSERT_EQ(stat(c.expected.c_str(), &st), 0) << c.expected;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // A relative path that was followed would have created this in the working folder.
  EXPECT_FALSE(fs::exists("relative"));
  Storage::setDataDir(root.path());
}

}  // namespace
}  // namespace storage
