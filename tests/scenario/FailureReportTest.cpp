// What the built game says and answers when something is wrong around it: a data folder it cannot
// save in.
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

}  // namespace
