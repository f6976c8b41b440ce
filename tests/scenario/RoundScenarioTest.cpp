// Whole one-player games with the headless binary and a fixed seed: solving a word, going on to
// round 2, being hanged; on both themes and all three screen families; the saved game across a
// quit and a relaunch; a corrupt saved game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/dashRow/DashButton.h"
#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScenarioBoard.h"

namespace {

using storage::Value;

using Board = ScenarioBoard;

// The centre of a named node's bounds on the stage.
std::pair<int, int> centre(const Value& dump, const std::string& name) {
  // Bounds are read as x, y, width, height, so the centre is x + width/2 and y + height/2. The
  // cast drops the fraction: x 100 and width 51 give 125.
  const Value* n = HeadlessRun::find(dump.get("tree"), name);
  // A missing node gives (-1, -1), which callers catch by checking that the first number is not
  // negative before they build a tap from it.
  if (!n) return {-1, -1};
  const Value& b = n->get("bounds");
  return {static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2),
          static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)};
}

// The first node of a class.
const Value* findClass(const Value& node, const std::string& cls) {
  // The node itself is tested before its children, depth first, so the match nearest the front of
  // the tree order wins.
  if (text::toUtf8(node.get("class").asText()) == cls) return &node;
  for (const auto& c : node.get("children").asArray())
    if (const auto* f = findClass(c, cls)) return f;
  return nullptr;
}

// The centre of the start overlay's big button; (-1, -1) when it is not shown.
std::pair<int, int> startButton(const Value& dump) {
  // The button is looked up by class over the whole tree, not by node name, so a dump taken with
  // another MainMenuButton earlier in the tree would give that one's centre.
  const Value* n = findClass(dump.get("tree"), "MainMenuButton");
  if (!n) return {-1, -1};
  const Value& b = n->get("bounds");
  return {static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2),
          static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)};
}

// Ends with its own newline, so taps and waits can be joined into a script by plain concatenation.
std::string tap(std::pair<int, int> p) {
  return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}

// Keys are numbered from A: A is letter0_mc and Z is letter25_mc. The letter must lie in A to Z,
// which is why hits() downgrades the word's letters first.
std::string keyName(char16_t letter) { return "letter" + std::to_string(letter - u'A') + "_mc"; }

// The keys a word needs, and keys it does not have.
std::vector<char16_t> hits(const Text& word) {
  // The set keeps one entry per key, so a letter that occurs twice is tapped once, and it sorts
  // the keys alphabetically. Characters that are not guessable need no key and are skipped.
  std::set<char16_t> s;
  for (char16_t c : word)
    if (DashButton::guessable(c)) s.insert(DashButton::downgrade(c));
  return {s.begin(), s.end()};
}
std::vector<char16_t> misses(const Text& word) {
  // Compared against the downgraded letters, so a key that would uncover an accented form does not
  // count as a miss. The list runs from Z back to A: a word containing Z but no Y has Y as its
  // first miss.
  auto h = hits(word);
  std::vector<char16_t> out;
  for (char16_t c = u'Z'; c >= u'A'; --c)
    if (std::find(h.begin(), h.end(), c) == h.end()) out.push_back(c);
  return out;
}

// Stored options written before a run, as the game stores them.
class WholeGame : public ::testing::TestWithParam<Board> {};

// Three runs share one seed. Each starts from the beginning and replays the steps before it, so
// what one dump shows (positions, words) can be used to script the next run.
TEST_P(WholeGame, SolveContinueThenHang) {
  const Board& b = GetParam();
  std::string tag = std::string(b.size) + "-" + b.theme;
  const std::vector<std::string> seed = {"--seed", "7"};
  // 1. Where everything is, and the first word.
  HeadlessRun look("look-" + tag);
  // Must come before run(), as the game has to find the theme at start-up; the theme probe below
  // checks that it did.
  look.storeOptions(b.theme);
  ASSERT_EQ(look.run("wait 3500\ndump a.json\nshot start.png\n", b.size, seed), 0) << look.output;
  auto a = look.dump("a.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(HeadlessRun::probe(*a, "menuStatus"), "overblur");
  EXPECT_EQ(HeadlessRun::probe(*a, "theme"), b.theme);
  auto start = startButton(*a);
  ASSERT_GE(start.first, 0) << "the start overlay shows its button";
  Text word = text::fromUtf8(HeadlessRun::probe(*a, "word"));
  ASSERT_FALSE(word.empty());
  auto cont = centre(*a, "neu");  // the continue button takes the hint button's place
  ASSERT_GE(cont.first, 0);

  // 2. Solve it and go on to round 2.
  std::string script = "wait 3500\n" + tap(start) + "wait 400\nshot board.png\n";
  // One tap for each different letter solves the word. The key positions come from the first run's
  // dump, which holds because this run has the same size and theme.
  for (char16_t c : hits(word)) script += tap(centre(*a, keyName(c))) + "wait 100\n";
  // The solved state is dumped before the continue button is tapped, and round 2 straight after,
  // while its start overlay still has to be tapped away.
  script += "wait 2500\ndump solved.json\nshot solved.png\n" + tap(cont) + "wait 500\ndump round2.json\n";
  HeadlessRun solve("solve-" + tag);
  solve.storeOptions(b.theme);
  ASSERT_EQ(solve.run(script, b.size, seed), 0) << solve.output;
  auto solved = solve.dump("solved.json"), round2 = solve.dump("round2.json");
  ASSERT_TRUE(solved && round2);
  EXPECT_EQ(HeadlessRun::probe(*solved, "stepping"), "true");
  // The probe is text, so it is converted first; 80 points is the lowest score that passes.
  EXPECT_GT(std::stoi(HeadlessRun::probe(*solved, "points")), 79) << "hits and the full solve bonus";
  EXPECT_TRUE(HeadlessRun::find(solved->get("tree"), "continueButton"));
  EXPECT_EQ(HeadlessRun::probe(*round2, "round"), "2");
  // Going on to the next round must neither add nor lose points.
  EXPECT_EQ(HeadlessRun::probe(*round2, "points"), HeadlessRun::probe(*solved, "points"));
  // The second word can only be read here, since the first run never left round 1.
  Text word2 = text::fromUtf8(HeadlessRun::probe(*round2, "word"));

  // 3. Misses until the figure is hanged (normal: the 8th).
  std::string hang = script + tap(start) + "wait 400\n";
  // Taken from the second word: a miss for the first word could be a hit in this one and leave the
  // figure short of its eighth step.
  auto wrong = misses(word2);
  for (int i = 0; i < 8; ++i) hang += tap(centre(*a, keyName(wrong[i]))) + "wait 2500\n";
  hang += "dump hanged.json\nshot hanged.png\n";
  HeadlessRun lose("hang-" + tag);
  lose.storeOptions(b.theme);
  ASSERT_EQ(lose.run(hang, b.size, seed), 0) << lose.output;
  auto hanged = lose.dump("hanged.json");
  ASSERT_TRUE(hanged);
  EXPECT_EQ(HeadlessRun::probe(*hanged, "gallowsFrame"), "722");
  EXPECT_EQ(HeadlessRun::probe(*hanged, "stepping"), "true");
  EXPECT_TRUE(HeadlessRun::find(hanged->get("tree"), "score")) << "the score button shows";
}

// Three sizes by two themes make six cases, each named by boardName, and gtest needs those names
// to differ.
INSTANTIATE_TEST_SUITE_P(Boards, WholeGame,
                         ::testing::Values(Board{"640x1136", "0"}, Board{"640x1136", "1"}, Board{"640x960", "0"},
                                           Board{"640x960", "1"}, Board{"480x800", "0"}, Board{"480x800", "1"}),
                         [](const auto& info) { return boardName(info.param); });

// The first run plays and quits, the second starts on a copy of its data, and the two dumps are
// compared.
TEST(SavedGameScenario, QuitMidWordAndComeBackToTheSameBoard) {
  HeadlessRun look("resume-look");
  ASSERT_EQ(look.run("wait 3500\ndump a.json\n", "640x1136", {"--seed", "11"}), 0);
  auto a = look.dump("a.json");
  ASSERT_TRUE(a);
  auto start = startButton(*a);
  ASSERT_GE(start.first, 0);
  Text word = text::fromUtf8(HeadlessRun::probe(*a, "word"));
  // One right and one wrong key, so that both the word and the figure have progress to restore.
  // The dump comes before the quit, to record the state that should be saved.
  std::string script = "wait 3500\n" + tap(start) + "wait 2000\n" + tap(centre(*a, keyName(hits(word)[0]))) +
                       "wait 200\n" + tap(centre(*a, keyName(misses(word)[0]))) + "wait 3000\ndump before.json\nquit\n";
  HeadlessRun first("resume-first");
  ASSERT_EQ(first.run(script, "640x1136", {"--seed", "11"}), 0) << first.output;
  // The relaunch uses the same data folder.
  HeadlessRun second("resume-second");
  // Copied before the second run starts, because the saved game has to be in place at launch.
  std::filesystem::copy(first.dir / "data", second.dir / "data", std::filesystem::copy_options::recursive);
  // The seed differs from the first run's 11 on purpose: with the same seed, a fresh game could
  // show the same word and pass without restoring anything.
  ASSERT_EQ(second.run("wait 3500\ndump after.json\nshot restored.png\n", "640x1136", {"--seed", "99"}), 0);
  auto before = first.dump("before.json"), after = second.dump("after.json");
  ASSERT_TRUE(before && after);
  for (const char* p : {"word", "category", "round", "points", "gallowsFrame"})
    EXPECT_EQ(HeadlessRun::probe(*after, p), HeadlessRun::probe(*before, p)) << p;
  // The clock gets a small tolerance, as it may move between the dump and the quit: 12.4 against
  // 12.5 passes, 12.4 against 12.6 does not.
  EXPECT_NEAR(std::stod(HeadlessRun::probe(*after, "clock")), std::stod(HeadlessRun::probe(*before, "clock")), 0.11);
  EXPECT_EQ(HeadlessRun::probe(*after, "menuStatus"), "overblur");
}

TEST(SavedGameScenario, CorruptSavedGameStartsANewGame) {
  HeadlessRun run("corrupt-save");
  // An ofstream does not create folders, so without this the broken file would not be written.
  std::filesystem::create_directories(run.dir / "data");
  // The JSON stops inside its array, so it cannot be parsed. The temporary stream closes at the
  // end of the statement, which puts the bytes on disk before the run.
  std::ofstream(run.dir / "data" / "savedGame7.json") << "{\"state\":[true,\"x\",";
  ASSERT_EQ(run.run("wait 3500\ndump a.json\n", "640x1136", {"--seed", "3"}), 0) << run.output;
  auto a = run.dump("a.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(HeadlessRun::probe(*a, "round"), "1");
  EXPECT_FALSE(HeadlessRun::probe(*a, "word").empty());
  bool keptAside = false;
  // rfind with position 0 matches only at the start of the name, so any ending after .corrupt is
  // accepted, while savedGame7.json itself does not count.
  for (const auto& f : std::filesystem::directory_iterator(run.dir / "data"))
    keptAside = keptAside || f.path().filename().string().rfind("savedGame7.json.corrupt", 0) == 0;
  EXPECT_TRUE(keptAside) << "the unreadable file is kept aside";
}

}  // namespace
