// Whole two-player games with the headless binary: each setter types a word and a category in the
// word dialog and the other guesses (one word solved, one hanged); the points and names on the
// board; a deactivate while the next word is set, a quit and a relaunch that shows the word that
// ended with its continue button, which opens the word dialog. On both themes and on the 960, 1066
// and 1136 families.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScenarioBoard.h"

namespace {

using storage::Value;

using Board = ScenarioBoard;

// The centre of the first node named `name` (or of class `cls`) on the stage; (-1, -1) when none.
std::pair<int, int> centreOf(const Value* n) {
  if (!n) return {-1, -1};
  const Value& b = n->get("bounds");
  return {static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2),
          static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)};
}
std::pair<int, int> centre(const Value& dump, const std::string& name) {
  return centreOf(HeadlessRun::find(dump.get("tree"), name));
}
const Value* findClass(const Value& node, const std::string& cls) {
  if (text::toUtf8(node.get("class").asText()) == cls) return &node;
  for (const auto& c : node.get("children").asArray())
    if (const auto* f = findClass(c, cls)) return f;
  return nullptr;
}

std::string tap(std::pair<int, int> p) {
  return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}
std::string key(const Value& dump, char16_t letter) {
  return tap(centre(dump, "letter" + std::to_string(letter - u'A') + "_mc")) + "wait 150\n";
}

class TwoPlayerGame : public ::testing::TestWithParam<Board> {
 protected:
  // A run of the game with two players, "Ann" and "Bob", on the board's theme.
  int run(HeadlessRun& r, const std::string& script) {
    const Board& b = GetParam();
    r.storeOptions(b.theme, true);
    std::ofstream(r.dir / "data" / "playerNames.json") << R"({"state":["Ann","Bob"]})";
    return r.run(script, b.size, {"--seed", "5"});
  }
  std::string tag() const { return std::string(GetParam().size) + "-" + GetParam().theme; }
};

TEST_P(TwoPlayerGame, SetGuessScoreAndComeBackToTheWordThatEnded) {
  // Where the fields, the buttons and the keys are.
  HeadlessRun look("2p-look-" + tag());
  const std::string firstWord = "wait 5000\ntype kiwi\nwait 300\n";
  ASSERT_EQ(run(look, firstWord + "dump a.json\n"), 0) << look.output;
  auto a = look.dump("a.json");
  ASSERT_TRUE(a);
  const auto category = centre(*a, "input_txt2"), okay = centre(*a, "okay_mc"), cont = centre(*a, "neu");
  ASSERT_GE(category.first, 0);
  ASSERT_GE(okay.first, 0);
  HeadlessRun look2("2p-look2-" + tag());
  ASSERT_EQ(run(look2, firstWord + tap(okay) + "wait 600\ndump b.json\n"), 0) << look2.output;
  auto b = look2.dump("b.json");
  ASSERT_TRUE(b);
  const auto start = centreOf(findClass(b->get("tree"), "MainMenuButton"));
  ASSERT_GE(start.first, 0) << "the word laid behind the start overlay";

  // Bob sets KIWI in FRUIT, Ann solves it; Ann sets AB, Bob is hanged on it.
  std::string script = "wait 5000\nshot word-dialog.png\ndump dialog1.json\ntype kiwi\n" + tap(category) +
                       "type fruit\nwait 300\n" + tap(okay) + "wait 600\n" + tap(start) + "wait 400\n";
  for (char16_t c : Text(u"KIW")) script += key(*a, c);
  script += "wait 2500\ndump solved.json\n" + tap(cont) + "wait 1500\ndump dialog2.json\ntype Ab\nwait 300\n" +
            tap(okay) + "wait 600\n" + tap(start) + "wait 400\n";
  for (char16_t c : Text(u"CDEFGHIJ")) script += key(*a, c) + "wait 2000\n";
  script += "wait 1000\ndump hanged.json\nshot two-player-board.png\n" + tap(cont) +
            "wait 1500\ndeactivate\ndump pending.json\nquit\n";
  HeadlessRun play("2p-play-" + tag());
  ASSERT_EQ(run(play, script), 0) << play.output;
  auto dialog1 = play.dump("dialog1.json"), solved = play.dump("solved.json"), dialog2 = play.dump("dialog2.json"),
       hanged = play.dump("hanged.json"), pending = play.dump("pending.json");
  ASSERT_TRUE(dialog1 && solved && dialog2 && hanged && pending);
  auto probe = [](const Value& d, const char* p) { return HeadlessRun::probe(d, p); };
  EXPECT_EQ(probe(*dialog1, "menuStatus"), "wordScreen");
  EXPECT_EQ(probe(*dialog1, "setter"), "2");
  EXPECT_EQ(probe(*solved, "word"), "KIWI");
  EXPECT_EQ(probe(*solved, "category"), "FRUIT");
  EXPECT_EQ(probe(*solved, "player1Points"), "1") << "the guesser's point";
  EXPECT_EQ(probe(*solved, "player2Points"), "0");
  EXPECT_EQ(probe(*dialog2, "setter"), "1");
  EXPECT_EQ(probe(*dialog2, "guesserHighlighted"), "true");
  EXPECT_EQ(probe(*hanged, "word"), "AB");
  EXPECT_EQ(probe(*hanged, "gallowsFrame"), "722");
  EXPECT_EQ(probe(*hanged, "player1Points"), "2") << "the setter's point";
  EXPECT_EQ(probe(*hanged, "player2Points"), "0");
  EXPECT_EQ(probe(*hanged, "player1"), "Ann");
  EXPECT_EQ(probe(*hanged, "player2"), "Bob");
  EXPECT_FALSE(HeadlessRun::find(hanged->get("tree"), "score")) << "no score button in a two-player game";
  EXPECT_EQ(probe(*pending, "settingWord"), "true");

  // The relaunch shows AB as it was hanged, with its continue button, which opens the word dialog.
  HeadlessRun again("2p-again-" + tag());
  std::filesystem::copy(play.dir / "data", again.dir / "data", std::filesystem::copy_options::recursive);
  ASSERT_EQ(again.run("wait 3500\ndump restored.json\n" + tap(start) + "wait 400\nshot restored.png\n" + tap(cont) +
                          "wait 1500\ndump reopened.json\n",
                      GetParam().size, {"--seed", "6"}),
            0)
      << again.output;
  auto restored = again.dump("restored.json"), reopened = again.dump("reopened.json");
  ASSERT_TRUE(restored && reopened);
  EXPECT_EQ(probe(*restored, "word"), "AB");
  EXPECT_EQ(probe(*restored, "gallowsFrame"), "722");
  EXPECT_EQ(probe(*restored, "stepping"), "true") << "the keys of the ended word stay blocked";
  EXPECT_EQ(probe(*restored, "player1Points"), "2");
  EXPECT_EQ(probe(*restored, "setter"), "1");
  EXPECT_TRUE(HeadlessRun::find(restored->get("tree"), "continueButton"));
  EXPECT_EQ(probe(*reopened, "menuStatus"), "wordScreen");
  EXPECT_EQ(probe(*reopened, "setter"), "2");
}

INSTANTIATE_TEST_SUITE_P(Boards, TwoPlayerGame,
                         ::testing::Values(Board{"640x1136", "0"}, Board{"640x960", "1"}, Board{"480x800", "1"}),
                         [](const auto& info) { return boardName(info.param); });

}  // namespace
