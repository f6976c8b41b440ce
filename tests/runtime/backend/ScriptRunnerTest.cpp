/*
 * Feeds command lines to a ScriptRunner that drives a 64 by 64 Application on the virtual clock,
 * then checks the outcome, the time that passed, the events that reached display objects and the
 * text on standard error. A single line goes through `command`, which answers Done, Malformed or
 * Failed; a whole script goes through `run`, which stops at a failure and turns it into an exit
 * status. The clock belongs to the shared Scheduler, so it is reset around each test and durations
 * are measured as differences.
 */
#include "runtime/backend/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/TestDir.h"

namespace {

using Outcome = ScriptRunner::Outcome;

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    dir = uniqueTestDir("vexilune-script");
    std::filesystem::create_directories(dir);
    app = std::make_unique<Application>(64, 64);
    runner = std::make_unique<ScriptRunner>(*app, dir);
  }
  // The runner was built on a reference to the application, so it has to go first.
  void TearDown() override {
    runner.reset();
    app.reset();
    Scheduler::instance().reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<Application> app;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, LinesOutsideTheCommandsOrTheirBoundsAreMalformed) {
  // Among these are limits that still pass: a negative coordinate, a coordinate of 1e6, a duration
  // of 0 and a stage size of 16384.
  const char* good[] = {
      "",          "   ",          "# a comment",    "  #wait",  "wait 0",     "wait 2.5",           "wait 1e3",
      "tap 10 20", "tap -5 1e6 0", "down 1 2",       "move 3 4", "up 5 6",     "drag 0 0 10 10",     "drag 0 0 10 10 0",
      "key back",  "key a",        "type two words", "type",     "resize 0 0", "resize 16384 16384", "deactivate",
      "activate"};
  for (const char* line : good) EXPECT_EQ(runner->command(line), Outcome::Done) << line;
  // Read after the accepted lines, because their waits and drags have already moved the clock.
  const double before = Scheduler::instance().now();
  // Some entries lie just past an accepted limit, such as size 16385 against 16384 or coordinate
  // 1e7 against 1e6. Others have a missing or extra word, a unit, a non-finite number or a file
  // name that starts with a dot.
  const char* bad[] = {"wait",
                       "wait -1",
                       "wait 86400001",
                       "wait 1e12",
                       "wait nan",
                       "wait inf",
                       "wait 10ms",
                       "wait 10 20",
                       "tap 10",
                       "tap 10 20 1e12",
                       "tap 1e7 0",
                       "tap 10 20 -1",
                       "tap 10 20 30 40",
                       "drag 0 0 10",
                       "drag 0 0 10 10 1e12",
                       "drag 0 0 10 10 -5",
                       "down 1",
                       "up 1 2 3",
                       "move x y",
                       "key",
                       "key f1",
                       "key a b",
                       "resize -1 10",
                       "resize 16385 10",
                       "resize 10.5 10",
                       "deactivate now",
                       "quit later",
                       "shot",
                       "shot ../x.png",
                       "dump .hidden",
                       "dump a b",
                       "tapon",
                       "dragon 0 0 100",
                       "dragon 0 x 100 target",
                       "dragon 0 0 -1 target",
                       "jump 3"};
  for (const char* line : bad) EXPECT_EQ(runner->command(line), Outcome::Malformed) << line;
  EXPECT_EQ(Scheduler::instance().now(), before) << "a malformed line does nothing";
}

// `tapon` and `dragon` aim at the middle of the visible object a path names: a name or a class at
// each step, "#k" for the k-th; a path that names nothing visible fails the run.
TEST_F(ScriptRunnerTest, TapsAndDragsAimAtTheObjectAPathNames) {
  auto panel = make<Sprite>();
  // The space in the name checks that a path runs to the end of the line, with "/" between its
  // steps.
  panel->setName("panel one");
  app->stage().addChild(panel);
  std::vector<std::shared_ptr<Sprite>> boxes;
  for (int i = 0; i < 3; ++i) {
    auto b = make<Sprite>();
    auto fill = make<Shape>();
    fill->beginFill(0xff0000);
    fill->drawRect(0, 0, 10, 10);
    b->addChild(fill);
    b->setPosition(20 * i, 40);
    panel->addChild(b);
    boxes.push_back(b);
  }
  // Hidden objects are skipped in the count, so "Sprite" now means box 1 with its middle at (25,
  // 45), and "Sprite#2" means box 2 with its middle at (45, 45).
  boxes[0]->setVisible(false);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i)
    for (const char* type : {events::kPointerDown, events::kPointerUp, events::kPointerOver})
      boxes[static_cast<size_t>(i)]->on(type, [&seen, i, type](Event&) { seen.push_back(std::to_string(i) + type); });
  const double start = Scheduler::instance().now();
  EXPECT_EQ(runner->command("tapon panel one/Sprite#2"), Outcome::Done);
  EXPECT_EQ(seen, (std::vector<std::string>{"2pointerOver", "2pointerDown", "2pointerUp"}))
      << "the hidden first box does not count";
  // A tap with no duration of its own takes 100 ms plus one frame.
  EXPECT_NEAR(Scheduler::instance().now() - start, 100 + Scheduler::kFrameMs, 1);
  seen.clear();
  // Starting at (25, 45), a move by (25, 0) ends at (50, 45), the right edge of the last box,
  // which spans x from 40 to 50. Neither box gets a pointerUp from the release there.
  EXPECT_EQ(runner->command("dragon 25 0 100 panel one/Sprite"), Outcome::Done);
  // Pressed on the middle box and held over to the last one.
  EXPECT_EQ(seen, (std::vector<std::string>{"1pointerOver", "1pointerDown", "2pointerOver"}));
  ::testing::internal::CaptureStderr();
  // With two boxes visible there is no third. The line itself is well formed, so the outcome is
  // Failed and not Malformed.
  EXPECT_EQ(runner->command("tapon panel one/Sprite#3"), Outcome::Failed);
  EXPECT_EQ(runner->command("tapon panel two"), Outcome::Failed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("nothing visible is named \"panel two\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, ALongDragMovesOverItsWholeTime) {
  const double start = Scheduler::instance().now();
  EXPECT_EQ(runner->command("drag 0 0 64 64 60000"), Outcome::Done);
  EXPECT_NEAR(Scheduler::instance().now() - start, 60000 + Scheduler::kFrameMs, 1);
}

TEST_F(ScriptRunnerTest, AShotOrDumpThatCannotBeWrittenEndsTheRunWithStatusOne) {
  std::filesystem::create_directory(dir / "taken.json");  // a folder where the dump should go
  // The failing line stands in the middle, so the test can tell work done before it from work that
  // must not follow.
  std::istringstream script("dump ok.json\ndump taken.json\ndump never.json\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runner->run(script), 1);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("dump: cannot write " + (dir / "taken.json").string()), std::string::npos) << told;
  // Script lines are counted from 1.
  EXPECT_NE(told.find("script line 2"), std::string::npos) << told;
  EXPECT_TRUE(std::filesystem::exists(dir / "ok.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "never.json")) << "the run stops at the failure";

  std::filesystem::create_directory(dir / "taken.png");
  std::istringstream shot("shot taken.png\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runner->run(shot), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot: cannot write"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ABadLineIsEchoedWithItsControlCharactersEscaped) {
  std::istringstream script(std::string("wait 1\nwait \x1b[2J\"now\"\\\t\r\x7f\n"));
  ::testing::internal::CaptureStderr();
  // A line that cannot be understood ends the run with status 2, which keeps it apart from the
  // status 1 of a command that failed.
  EXPECT_EQ(runner->run(script), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "script line 2: cannot understand \"wait \\x1b[2J\\\"now\\\"\\\\\\t\\r\\x7f\"\n");
}

}  // namespace
