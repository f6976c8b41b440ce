#include "runtime/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = uniqueTestDir("vexilune-cli");
    fs::create_directories(dir / "shots");
    std::ofstream(dir / "script.txt") << "wait 10\n";
    std::ofstream(dir / "file") << "";
  }
  void TearDown() override { fs::remove_all(dir); }
  // `@` in an argument stands for the test's folder.
  std::vector<std::string> args(std::vector<std::string> words) const {
    for (std::string& w : words)
      if (size_t at = w.find('@'); at != std::string::npos) w.replace(at, 1, dir.string());
    return words;
  }
  fs::path dir;
};

TEST_F(CommandLineTest, GoodLinesAreTakenAsWritten) {
  std::string error;
  auto none = CommandLine::parse({}, error);
  ASSERT_TRUE(none) << error;
  EXPECT_FALSE(none->headless);
  EXPECT_EQ(none->width, 0);
  EXPECT_TRUE(none->deviceExtension);
  EXPECT_FALSE(none->seed);

  auto all = CommandLine::parse(
      args({"--headless", "--size", "16384x1", "--script", "@/script.txt", "--shots", "@/shots/new", "--data-dir",
            "@/data", "--no-device-extension", "--seed", "18446744073709551615", "--size", "480x800"}),
      error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->headless);
  EXPECT_EQ(all->width, 480) << "the last value counts";
  EXPECT_EQ(all->height, 800);
  EXPECT_EQ(all->script, dir / "script.txt");
  EXPECT_EQ(all->shots, dir / "shots" / "new");
  EXPECT_TRUE(fs::is_directory(dir / "shots" / "new")) << "a missing shots folder is made";
  EXPECT_EQ(all->dataDir, dir / "data");
  EXPECT_FALSE(all->deviceExtension);
  EXPECT_EQ(all->seed, 18446744073709551615ull);

  auto help = CommandLine::parse({"--help"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
}

TEST_F(CommandLineTest, WrongLinesAreRefusedSayingWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--size", "640x1136junk"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "4294967936x1136"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "16385x100"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "0x0"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "-640x1136"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "640 x1136"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "640"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "+640x1136"}, "--size takes WIDTHxHEIGHT"},
      {{"--size"}, "--size needs a value"},
      {{"--seed", "12abc"}, "--seed takes a whole number"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed", "1.5"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--seed", ""}, "--seed takes a whole number"},
      {{"--data-dir", ""}, "--data-dir needs a non-empty path"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--script", "@/script.txt"}, "--script needs --headless"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--headless", "--script", "@"}, "it is a folder"},
      {{"--headless", "--script", "@/missing.txt"}, "there is no such file"},
      {{"--headless", "--script", "@/script.txt", "--shots", "@/file"}, "--shots @/file: it is not a folder"},
      {{"--headless", "--script", "@/script.txt", "--shots", "@/file/sub"}, "--shots @/file/sub: it cannot be made"},
      {{"--headless", "--script", "@/script.txt", "--shots", ""}, "--shots needs a non-empty path"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> line = args(c.args);
    std::string error;
    std::string said = args({c.says})[0];
    EXPECT_FALSE(CommandLine::parse(line, error)) << ::testing::PrintToString(line);
    EXPECT_NE(error.find(said), std::string::npos) << ::testing::PrintToString(line) << " says: " << error;
  }
}

}  // namespace
