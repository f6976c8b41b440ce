// The desktop game started where no window can be shown: one clear line and exit status 1, not a
// game running on an invisible screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/HeadlessRun.h"

namespace {

struct NoDisplay {
  const char* name;
  std::vector<std::string> env;
  const char* says;  // what the line names as missing
};

void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.name; }

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysWhatIsMissingAndEnds) {
  const NoDisplay& c = GetParam();
  HeadlessRun run(std::string("no-display-") + c.name);
  std::vector<std::string> env = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
  env.insert(env.end(), c.env.begin(), c.env.end());
  // A game that runs on regardless would be stopped by the limit (status 124).
  run.runArgs({"--data-dir", (run.dir / "data").string()}, env, 20);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Desktop, WithoutADisplay,
                         ::testing::Values(NoDisplay{"unset", {}, "DISPLAY"},
                                           // No server answers there: SDL would fall back to its invisible driver.
                                           NoDisplay{"unreachable", {"DISPLAY=:8713"}, ":8713"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
