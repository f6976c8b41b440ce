// Whole two-player games with the headless binary, begun as a player begins one: the menu button
// on the board behind the start overlay, the settings, two players in the players row and both names typed in the
// players dialog, then a new game from the menu. Each setter types a word and a category in the
// word dialog and the other guesses (one word solved, one hanged); the points and the typed names
// on the board; a deactivate while the next word is set, a quit and a relaunch that shows the word
// that ended with its continue button, which opens the word dialog. On both themes and on the 960,
// 1066 and 1136 families. The script aims at what is shown by name (`tapon`), so each game is one
// run.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScenarioBoard.h"

namespace {

using storage::Value;

using Board = ScenarioBoard;

// A tap at what `path` names, then a wait.
std::string tapOn(const std::string& path, int waitMs = 400) {
  return "tapon " + path + "\nwait " + std::to_string(waitMs) + "\n";
}
std::string key(char16_t letter) { return tapOn("letter" + std::to_string(letter - u'A') + "_mc", 150); }
// A players dialog's field emptied of its default name and given `name`.
std::string nameIn(const std::string& field, const std::string& name) {
  std::string s = tapOn("playersDialog/" + field, 100);
  for (int i = 0; i < 11; ++i) s += "key backspace\n";
  return s + "type " + name + "\n";
}

class TwoPlayerGame : public ::testing::TestWithParam<Board> {
 protected:
  std::string tag() const { return std::string(GetParam().size) + "-" + GetParam().theme; }
};

TEST_P(TwoPlayerGame, ChooseTwoPlayersSetGuessScoreAndComeBackToTheWordThatEnded) {
  // From the start screen, as a player does: past its overlay to the menu button, the settings, two
  // players in the players row, both names typed in the players dialog, Okay, back, and a new game
  // from the menu (its new-game entry is the artwork's newGamenew_mc). No names are stored before:
  // the board's names are the typed ones, not the defaults.
  std::string script = "wait 3500\n" + tapOn("overlay/MainMenuButton") + tapOn("menu") + tapOn("settings_mc", 1200) +
                       tapOn("letterCase_mc", 1200) + tapOn("row:2 Players", 1500) + "dump players.json\n" +
                       nameIn("input_txt1", "Ann") + nameIn("input_txt2", "Bob") + "wait 300\n" +
                       tapOn("playersDialog/okay_mc", 1200) + "dump named.json\n" + tapOn("back_mc", 2000) +
                       tapOn("menu") + tapOn("newGamenew_mc", 1500);
  // Bob sets KIWI in FRUIT, Ann solves it; Ann sets AB, Bob is hanged on it.
  script += "shot word-dialog.png\ndump dialog1.json\ntype kiwi\n" + tapOn("wordDialog/input_txt2", 100) +
            "type fruit\nwait 300\n" + tapOn("wordDialog/okay_mc", 600) + tapOn("overlay/MainMenuButton");
  for (char16_t c : Text(u"KIW")) script += key(c);
  script += "wait 2500\ndump solved.json\n" + tapOn("continueButton", 1500) + "dump dialog2.json\ntype Ab\nwait 300\n" +
            tapOn("wordDialog/okay_mc", 600) + tapOn("overlay/MainMenuButton");
  for (char16_t c : Text(u"CDEFGHIJ")) script += key(c) + "wait 2000\n";
  script += "wait 1000\ndump hanged.json\nshot two-player-board.png\n" + tapOn("continueButton", 1500) +
            "deactivate\ndump pending.json\nquit\n";
  HeadlessRun play("2p-play-" + tag());
  play.storeOptions(GetParam().theme);
  ASSERT_EQ(play.run(script, GetParam().size, {"--seed", "5"}), 0) << play.output;
  auto players = play.dump("players.json"), named = play.dump("named.json"), dialog1 = play.dump("dialog1.json"),
       solved = play.dump("solved.json"), dialog2 = play.dump("dialog2.json"), hanged = play.dump("hanged.json"),
       pending = play.dump("pending.json");
  ASSERT_TRUE(players && named && dialog1 && solved && dialog2 && hanged && pending);
  auto probe = [](const Value& d, const char* p) { return HeadlessRun::probe(d, p); };
  EXPECT_TRUE(HeadlessRun::find(players->get("tree"), "playersDialog"));
  EXPECT_EQ(probe(*players, "twoPlayers"), "true");
  EXPECT_EQ(probe(*named, "menuStatus"), "settingsScreen");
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
  ASSERT_EQ(again.run("wait 3500\ndump restored.json\n" + tapOn("overlay/MainMenuButton") + "shot restored.png\n" +
                          tapOn("continueButton", 1500) + "dump reopened.json\n",
                      GetParam().size, {"--seed", "6"}),
            0)
      << again.output;
  auto restored = again.dump("restored.json"), reopened = again.dump("reopened.json");
  ASSERT_TRUE(restored && reopened);
  EXPECT_EQ(probe(*restored, "word"), "AB");
  EXPECT_EQ(probe(*restored, "gallowsFrame"), "722");
  EXPECT_EQ(probe(*restored, "stepping"), "true") << "the keys of the ended word stay blocked";
  EXPECT_EQ(probe(*restored, "player1Points"), "2");
  EXPECT_EQ(probe(*restored, "player1"), "Ann");
  EXPECT_EQ(probe(*restored, "setter"), "1");
  EXPECT_TRUE(HeadlessRun::find(restored->get("tree"), "continueButton"));
  EXPECT_EQ(probe(*reopened, "menuStatus"), "wordScreen");
  EXPECT_EQ(probe(*reopened, "setter"), "2");
}

INSTANTIATE_TEST_SUITE_P(Boards, TwoPlayerGame,
                         ::testing::Values(Board{"640x1136", "0"}, Board{"640x960", "1"}, Board{"480x800", "1"}),
                         [](const auto& info) { return boardName(info.param); });

}  // namespace
