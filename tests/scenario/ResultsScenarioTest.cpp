// The results dialog in the headless binary: a one-player game lost, the score button, a name
// typed into the dialog (with a backspace) and saved into the high-score list, on both themes and
// the 960 and 1066 families; then a start on the same data folder, which keeps the name and the
// row and starts a new game.
// The shots of the dialog (results-*.png) stay in the runs' folders.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/HeadlessRun.h"
#include "tests/support/ScenarioSteps.h"

namespace {

using storage::Value;
using namespace scenario;

// The node `name` inside the node `within`.
const Value* findIn(const Value& dump, const std::string& within, const std::string& name) {
  const Value* outer = HeadlessRun::find(dump.get("tree"), within);
  return outer ? HeadlessRun::find(*outer, name) : nullptr;
}

std::string textOf(const Value* node) { return node ? text::toUtf8(node->get("text").asText()) : "(none)"; }

class ResultsRun : public ::testing::TestWithParam<Board> {};

TEST_P(ResultsRun, LoseTypeANameAndSave) {
  const Board& b = GetParam();
  const std::string tag = b.tag;
  const std::vector<std::string> seed = {"--seed", "5"};
  // 1. Where the keys are, and the word.
  HeadlessRun look("results-look-" + tag);
  look.storeOptions(b.theme);
  ASSERT_EQ(look.run("wait 3500\ndump a.json\n", b.size, seed), 0) << look.output;
  auto a = look.dump("a.json");
  ASSERT_TRUE(a);
  const auto start = startButton(*a);
  ASSERT_GE(start.first, 0);
  const Text word = text::fromUtf8(HeadlessRun::probe(*a, "word"));
  ASSERT_FALSE(word.empty());

  // 2. Hanged (normal: the 8th miss), then the score button (in the hint button's place) opens the
  // dialog over the fader.
  std::string lose = "wait 3500\n" + tap(start) + "wait 400\n";
  auto wrong = misses(word);
  for (int i = 0; i < 8; ++i) lose += tap(centre(*a, keyName(wrong[i]))) + "wait 2500\n";
  lose += tap(centre(*a, "neu")) + "wait 2000\n";
  HeadlessRun open("results-open-" + tag);
  open.storeOptions(b.theme);
  ASSERT_EQ(open.run(lose + "dump dialog.json\n", b.size, seed), 0) << open.output;
  auto dialog = open.dump("dialog.json");
  ASSERT_TRUE(dialog);
  ASSERT_EQ(HeadlessRun::probe(*dialog, "menuStatus"), "resultsScreen");
  const Value* panel = HeadlessRun::find(dialog->get("tree"), "en_bestFinish_mc");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->get("visible").asBool());
  EXPECT_EQ(textOf(findIn(*dialog, "en_bestFinish_mc", "time_txt")), "1") << "hanged in the first word";
  EXPECT_EQ(textOf(findIn(*dialog, "en_bestFinish_mc", "score_txt")), "0 points");
  EXPECT_EQ(textOf(findIn(*dialog, "en_bestFinish_mc", "input_txt")), "") << "no name stored yet";

  // 3. A name typed (one letter too many, taken back) and saved.
  const auto field = centre(*dialog, "input_txt");
  const auto save = centre(*dialog, "save_mc");
  ASSERT_GE(field.first, 0);
  ASSERT_GE(save.first, 0);
  std::string typed = lose + "shot results-" + tag + ".png\n" + tap(field) + "type Zoë Ng!x\nkey backspace\n" +
                      "wait 700\ndump typed.json\nshot results-typed-" + tag + ".png\n" + tap(save) +
                      "wait 1000\ndump saved.json\nshot results-saved-" + tag + ".png\nquit\n";
  HeadlessRun run("results-save-" + tag);
  run.storeOptions(b.theme);
  ASSERT_EQ(run.run(typed, b.size, seed), 0) << run.output;
  auto typedDump = run.dump("typed.json"), saved = run.dump("saved.json");
  ASSERT_TRUE(typedDump && saved);
  EXPECT_EQ(textOf(findIn(*typedDump, "en_bestFinish_mc", "input_txt")), "Zoë Ng");
  EXPECT_EQ(HeadlessRun::probe(*saved, "menuStatus"), "highScore") << "Save hands over to the high-score screen";
  EXPECT_FALSE(HeadlessRun::find(saved->get("tree"), "en_bestFinish_mc")) << "the dialog has left";
  EXPECT_TRUE(HeadlessRun::find(saved->get("tree"), "continueButton"));
  std::ifstream stored(run.dir / "data" / "resultsName.json");
  std::string bytes((std::istreambuf_iterator<char>(stored)), {});
  EXPECT_NE(bytes.find("\"Zoë Ng\""), std::string::npos) << bytes;
  EXPECT_FALSE(std::filesystem::exists(run.dir / "data" / "savedGame7.json"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "data" / "savedGame09.json"));

  // 4. Started again on the same data: a new game, the name kept for the next dialog.
  HeadlessRun again("results-again-" + tag);
  std::filesystem::copy(run.dir / "data", again.dir / "data", std::filesystem::copy_options::recursive);
  ASSERT_EQ(again.run("wait 3500\ndump after.json\n", b.size, seed), 0) << again.output;
  auto after = again.dump("after.json");
  ASSERT_TRUE(after);
  EXPECT_EQ(HeadlessRun::probe(*after, "round"), "1");
  EXPECT_EQ(HeadlessRun::probe(*after, "points"), "0");
  EXPECT_TRUE(std::filesystem::exists(again.dir / "data" / "resultsName.json"));
  // The row is in the local list kept on the device.
  bool rowKept = false;
  for (const auto& f : std::filesystem::directory_iterator(again.dir / "data")) {
    const std::string file = f.path().filename().string();
    if (file.rfind("vexilune", 0) != 0) continue;
    std::ifstream in(f.path());
    std::string listBytes((std::istreambuf_iterator<char>(in)), {});
    rowKept |= listBytes.find("\"Zoë Ng\",0,0,1") != std::string::npos;
  }
  EXPECT_TRUE(rowKept) << "the saved row, [name, points, clicks, rounds], after a start on the same data";
}

INSTANTIATE_TEST_SUITE_P(Families, ResultsRun,
                         ::testing::Values(Board{"640x960", "0", "chalk-960"}, Board{"640x960", "1", "paper-960"},
                                           Board{"640x1066", "0", "chalk-1066"}, Board{"640x1066", "1", "paper-1066"}),
                         [](const auto& info) {
                           std::string n = info.param.tag;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
