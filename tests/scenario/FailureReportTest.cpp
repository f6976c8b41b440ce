// What the built game says and answers when something is wrong around it: a wrong command line or
// script line, a folder it cannot write, a data folder it cannot save in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/HeadlessRun.h"

namespace {

std::vector<std::string> linesWith(const std::string& output, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

// A game whose data folder is a file plays on, saving nothing, and says so once.
TEST(FailureReport, ADataFolderThatIsAFileIsToldOnceAndTheGamePlaysOn) {
  HeadlessRun run("data-dir-file");
  const std::filesystem::path folder = run.dir / "not-a-folder";
  std::ofstream(folder) << "";
  const std::string script =
      "wait 3500\ntap 320 600\nwait 2000\ndeactivate\nactivate\nwait 500\ndeactivate\nactivate\ndump end.json\n";
  ASSERT_EQ(run.run(script, "640x1136", {"--no-device-extension", "--data-dir '" + folder.string() + "'"}), 0)
      << run.output;
  EXPECT_TRUE(run.dump("end.json")) << "the script ran to its end";
  const auto told = linesWith(run.output, "storage:");
  ASSERT_EQ(told.size(), 1u) << run.output;
  EXPECT_EQ(told[0], "storage: cannot save in " + folder.string() + ": it is a file, not a folder");
  EXPECT_EQ(std::filesystem::file_size(folder), 0u) << "nothing is written over it";
}

// The exit status tells a wrong command line or script line (2) from a run that failed (1).
TEST(FailureReport, WrongArgumentsAndFailedCommandsEndWithAStatusAndAMessage) {
  HeadlessRun run("exit-status");
  const std::string d = run.dir.string();
  std::ofstream(run.dir / "script.txt") << "wait 10\n";
  std::ofstream(run.dir / "stop.txt") << "wait 10\nwait 1e12\nwait 10\n";
  std::ofstream(run.dir / "dump.txt") << "wait 10\ndump taken.json\n";
  std::ofstream(run.dir / "file") << "";
  std::filesystem::create_directories(run.dir / "shots" / "taken.json");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::vector<std::string> headless = {"--headless", "--data-dir", d + "/data", "--no-device-extension"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = headless;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {with({"--size", "640x1136junk", "--script", d + "/script.txt"}), 2, "--size takes WIDTHxHEIGHT"},
      {with({"--seed", "x", "--script", d + "/script.txt"}), 2, "--seed takes a whole number"},
      {with({"--script", d}), 2, "--script " + d + ": it is a folder"},
      {with({"--script", d + "/script.txt", "--shots", d + "/file"}), 2, "--shots " + d + "/file: it is not a folder"},
      {with({"--script", d + "/stop.txt", "--shots", d + "/shots"}), 2, "script line 2: cannot understand"},
      {with({"--script", d + "/dump.txt", "--shots", d + "/shots"}), 1, "dump: cannot write"},
      {with({"--script", d + "/script.txt", "--shots", d + "/shots"}), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.runArgs(c.args), c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
  }
}

}  // namespace
