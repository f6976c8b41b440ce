// The one-player round on the stand-in board: guesses, points, the gallows, the hint, the key
// block, the read-outs and the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/SavedGame.h"
#include "game/Settings.h"
#include "game/VexiluneMain.h"
#include "game/Vocabulary.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/GameFixture.h"

namespace {

// Plays one-player rounds on a real game object and checks points, gallows, keys and read-outs
// after each step. A test calls start() and tapStart(), then lay() puts in a word of its own
// choice, so it knows which keys hit and which miss. From there press() drives the keys and
// advance() the clock. The tests for scoring, folding, count-up, stopwatch and names need no board
// and run as plain TESTs.
class Round1P : public GameFixture {
 protected:
  // Lays `word` as the word in play, as a new word does.
  void lay(const Text& word) {
    // The game's word and the word given to the row have to be the same: a saved game is valid
    // only when the row's length equals that of the word, and one test checks the saved state
    // after lay().
    game->_activeWord = word;
    game->hangman->reset(game.get());
    game->tasten->reset(game.get());
    game->menuRow->reset();
    game->dashrows->init(static_cast<int>(word.size()), word);
  }
  DashRow& row() { return *game->dashrows->current(); }
  int shownSlots() {
    int n = 0;
    for (auto& s : row().slots()) n += s->letterShown();
    return n;
  }
};

TEST(Scoring, HitPointsAndSolveBonus) {
  // Indexed by the number of misses. The values equal 79 / (misses + 1) rounded up: two misses
  // give 79 / 3 = 26.3, so 27. Eleven is the last index because the twelfth miss hangs the figure
  // even at difficulty "0".
  const int bonus[] = {79, 40, 27, 20, 16, 14, 12, 10, 9, 8, 8, 7};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(DashRow::solveBonus(m), bonus[m]) << m << " misses";
  // n = 5: 11..14 at t = 0, 9..12 from t = 200 on.
  EXPECT_EQ(DashRow::hitPoints(0, 5, 0), 11);
  // The first argument acts as a fraction below 1 that picks one of four neighbouring values: 0
  // gives the lowest, 0.9999 the highest.
  EXPECT_EQ(DashRow::hitPoints(0.9999, 5, 0), 14);
  EXPECT_EQ(DashRow::hitPoints(0, 5, 200), 9);
  EXPECT_EQ(DashRow::hitPoints(0.9999, 5, 5000), 12);
}

TEST(Folding, AccentsFoldToTheirKeyAndOtherCharactersStay) {
  const std::map<char16_t, Text> folds = {{u'A', u"ÀÁÂÃÄĂĀĄÅ"}, {u'E', u"ÈÉÊËĚĖĒĘ"},   {u'I', u"ÌÍÎÏİĪĮ"},
                                          {u'O', u"ÒÓÔÕÖŒŐƠŌ"}, {u'U', u"ÙÚÛÜŬŰƯŪŲŮ"}, {u'N', u"ÑŃŇŅ"},
                                          {u'C', u"ÇĆČĈĊ"},     {u'S', u"ŚŠŞŜ"},       {u'Z', u"ŹŽŻ"}};
  for (const auto& [base, accented] : folds)
    for (char16_t c : accented) EXPECT_EQ(DashButton::downgrade(c), base) << text::toUtf8(Text(1, c));
  // The lower-case é stays as it is although É folds to E, so folding is checked to leave small
  // letters alone.
  for (char16_t c : Text(u"AZ-'·1é ")) EXPECT_EQ(DashButton::downgrade(c), c);
  // A guessable character has to fold to one of the 26 keys; otherwise its slot would count as
  // hidden with no key to open it.
  for (char16_t c : DashButton::kGuessable) {
    char16_t f = DashButton::downgrade(c);
    EXPECT_TRUE(f >= u'A' && f <= u'Z');
  }
}

TEST_F(Round1P, AHitRevealsEveryFoldedSlotAndAMissDrawsTheGallows) {
  start();
  tapStart();
  lay(u"ÉTÉ");
  press(u'E');
  EXPECT_EQ(shownSlots(), 2);
  EXPECT_GT(game->score->score(), 0);
  // The points of a hit vary with a fraction and the time, so the miss is compared with the score
  // reached and not with a fixed number.
  int before = game->score->score();
  press(u'Q');
  EXPECT_EQ(game->score->score(), before);
  EXPECT_DOUBLE_EQ(game->hangman->targetStep(), 1.5);  // normal
  EXPECT_EQ(row().faults(), 1);
  press(u'Q');  // a used key takes no second press
  EXPECT_EQ(row().faults(), 1);
}

TEST_F(Round1P, BlanksAndCharactersWithoutKeysAreShownAndSolvedFromTheStart) {
  start();
  tapStart();
  lay(u"AB-C D'1·");
  // Nine slots: the hyphen, the blank, the apostrophe, the digit and the dot are done, which
  // leaves A, B, C and D hidden.
  int done = 0;
  for (auto& s : row().slots()) done += s->isdone();
  EXPECT_EQ(done, 5);
  EXPECT_FALSE(row().slots()[4]->visible()) << "a blank hides its slot";
  lay(u"Ż1-");
  // Read after the word is laid, so the rise below belongs to the press of Z and not to the slots
  // that are open already.
  int points = game->score->score();
  press(u'Z');  // a hit that reveals nothing new still solves the word
  EXPECT_GT(game->score->score(), points);
  // stepping also serves as the key block: it is true once a word has ended, solved or hanged, and
  // false again in the next round.
  EXPECT_TRUE(Hangman::stepping);
  EXPECT_TRUE(game->menuRow->shown(game->menuRow->continueButton()));
}

TEST_F(Round1P, GallowsHangsAtTheTwelfthEighthAndSixthMiss) {
  start();
  tapStart();
  // The figure is complete at step 12, and the difficulty sets the stride of a miss: 12 x 1, 8 x
  // 1.5 and 6 x 2 all reach it.
  for (auto [diff, misses] : {std::pair{"0", 12}, std::pair{"1", 8}, std::pair{"2", 6}}) {
    lay(u"A");
    game->hangman->diff = diff;
    // Thirteen letters without the A of the word, enough for the twelve misses of the easiest
    // level.
    const char16_t* wrong = u"BCDEFGHIJKLMN";
    for (int i = 0; i < misses - 1; ++i) {
      press(wrong[i]);
      advance(3000);
      EXPECT_LT(game->hangman->reachedStep(), 12) << diff << " miss " << i + 1;
    }
    // The test advances no time after this last miss, so the final frame, the solution and the
    // score button have to be there without waiting for the drawing.
    press(wrong[misses - 1]);
    EXPECT_EQ(game->hangman->currentFrame(), Hangman::kFrames) << diff;
    EXPECT_TRUE(Hangman::stepping);
    EXPECT_TRUE(row().slots()[0]->solutionShown());
    EXPECT_TRUE(game->menuRow->shown(game->menuRow->scoreButton()));
    // Another miss after the figure is hanged changes nothing.
    game->hangman->fault();
    EXPECT_DOUBLE_EQ(game->hangman->targetStep(), 12);
  }
}

TEST_F(Round1P, DrawingRunsToTheStopOfTheRoundedTarget) {
  start();
  tapStart();
  lay(u"A");
  game->hangman->diff = "1";
  press(u'B');
  advance(3000);
  EXPECT_EQ(game->hangman->currentFrame(), 133);
  // The difficulty is read at each miss, not once per word: 1.5 from the first miss plus 1 and 1
  // from the next two gives the 3.5 used below.
  game->hangman->diff = "0";
  press(u'C');
  advance(100);
  press(u'D');  // a second miss while drawing carries on without stopping
  advance(5000);
  EXPECT_EQ(game->hangman->currentFrame(), Hangman::kStops[Hangman::roundStep(3.5)]);
  // Restoring a state shows its stop at once.
  ASSERT_TRUE(game->hangman->setStatuss(storage::Value(
      storage::Value::Array{storage::Value(10.5), storage::Value("1"), storage::Value(false), storage::Value(1.5)})));
  // The restored array holds step, difficulty, key block and stride. No time is advanced, so the
  // frame comes from the restore itself and not from a drawing.
  EXPECT_EQ(game->hangman->currentFrame(), 672);
  EXPECT_FALSE(Hangman::stepping);
}

TEST_F(Round1P, HintOncePerWordLightsAHiddenLetterAndKeysBlockAfterTheWord) {
  start();
  tapStart();
  lay(u"ÖL");
  press(u'L');
  // The hint names the key, not the letter in the word: the hidden Ö is reported as O. Once
  // nothing is hidden it returns 0.
  EXPECT_EQ(game->dashrows->getHint(), u'O');
  game->menuRow->neu()->dispatch("interaction");
  EXPECT_TRUE(game->tasten->key(u'O')->pulsing());
  EXPECT_TRUE(game->menuRow->neu()->disabled());
  EXPECT_NEAR(game->menuRow->neu()->getChildByName("hint_mc")->alpha(), 0.3, 1e-9);
  press(u'O');
  EXPECT_FALSE(game->tasten->key(u'O')->pulsing());
  EXPECT_TRUE(Hangman::stepping) << "solved";
  EXPECT_EQ(game->dashrows->getHint(), 0);
  // A key pressed after the word ends is ignored and keeps its look.
  press(u'X');
  EXPECT_TRUE(game->tasten->key(u'X')->enabled());
  EXPECT_FALSE(game->tasten->key(u'X')->pressedShown());
}

TEST_F(Round1P, SolvingCountsUpTheBonusAndContinueGoesToTheNextRound) {
  start();
  tapStart();
  lay(u"AB");
  // One miss on purpose: it brings the solve bonus down from 79 to 40, the figure used in the sum
  // below.
  press(u'Z');
  press(u'A');
  press(u'B');
  advance(3000);
  int total = game->score->score();
  EXPECT_EQ(game->score->shown(), total);
  // 40 for solving with one miss, plus at least 21 for each of the two hits, so 82 or more. It is
  // a lower bound because the points of a hit vary.
  EXPECT_GE(total, 40 + 2 * 21);
  game->menuRow->continueButton()->dispatch("interaction");
  EXPECT_EQ(game->round->score(), 2);
  EXPECT_EQ(game->score->score(), total) << "points are kept";
  EXPECT_FALSE(Hangman::stepping);
}

// A board whose artwork lacks the points read-out and the gallows still counts the points and the
// misses, ends the game and saves a game that can be restored: hidden stand-ins take their place.
TEST_F(Round1P, MissingPiecesOfTheBoardGetHiddenStandIns) {
  // The artwork is copied into the test's own data folder, so cutting pieces out leaves the shared
  // test data as it is.
  const auto board = dataDir / "board";
  std::filesystem::create_directories(dataDir);
  std::filesystem::copy(std::string(VEXILUNE_TEST_DATA) + "/board", board);
  const auto file = board / "ChalkboardBackground_IPHONE5.svg";
  std::ifstream in(file);
  std::string svg, line;
  // Pieces are cut by dropping the line that holds their id, which works as long as each element
  // stands whole on one line.
  while (std::getline(in, line))
    if (line.find("id=\"score_mc\"") == std::string::npos && line.find("id=\"hangman\"") == std::string::npos)
      svg += line + "\n";
  in.close();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the library is pointed at it.
  std::ofstream(file) << svg;
  // Has to come before start(), so that the board is built from the cut artwork.
  ArtLibrary::instance().setDir(board);
  start();
  tapStart();
  EXPECT_EQ(game->score->parent(), nullptr) << "the stand-in is on no display list";
  lay(u"AB");
  press(u'A');
  EXPECT_GT(game->score->score(), 0);
  // Eight misses at the normal stride of 1.5 reach step 12, although no gallows is on the board.
  for (char16_t miss : Text(u"CDEFGHIJ")) press(miss);
  EXPECT_TRUE(game->hangman->hanged());
  EXPECT_TRUE(game->menuRow->shown(game->menuRow->scoreButton())) << "the game is over";
  EXPECT_EQ(SavedGame::problem(game->savedState().toValue()), "");
}

TEST(ScoreCountUp, StepsTowardsTheValue) {
  Scheduler::instance().reset();
  auto s = make<Score>();
  s->artReady();
  s->setStatus(storage::Value(storage::Value::Array{storage::Value(100)}));
  s->setScore(179);
  int ticks = 0;
  // The second condition ends the loop if the count-up stalls, so a fault fails the test and does
  // not hang it.
  while (s->shown() < 179 && ticks < 100) {
    Scheduler::instance().advance(80);
    ++ticks;
  }
  // The way from 100 to 179 is 79 points. Steps of five fit the count: fifteen reach 175 and the
  // sixteenth stops at 179 without running past it.
  EXPECT_EQ(ticks, 16);
  s->setScore(0);
  // A lower value shows at once, with no tick in between.
  EXPECT_EQ(s->shown(), 0);
  Scheduler::instance().reset();
}

TEST(StopWatch, KeepsTheRestoredFractionAndNeverRunsBackwards) {
  Scheduler::instance().reset();
  // A static flag shared with the game; continueTimer() does nothing while it is true, so the test
  // sets it itself.
  Vexilune::finishedGame = false;
  StopWatchWrapper w;
  w.startTimer(0, 12.3);
  double last = w.time();
  for (int i = 0; i < 25; ++i) {
    Scheduler::instance().advance(100);
    EXPECT_GE(w.time(), last);
    last = w.time();
  }
  // 12.3 restored plus 25 steps of 0.1 seconds.
  EXPECT_NEAR(w.time(), 14.8, 1e-9);
  w.stopTimer2();
  Scheduler::instance().advance(1000);
  EXPECT_NEAR(w.time(), 14.8, 1e-9);
  Vexilune::finishedGame = true;
  w.continueTimer();
  Scheduler::instance().advance(1000);
  EXPECT_NEAR(w.time(), 14.8, 1e-9) << "no resume while the game is over";
  Vexilune::finishedGame = false;
  w.continueTimer();
  // The second call must not add a second ticking: one second later the time is 15.8, not 16.8.
  w.continueTimer();
  Scheduler::instance().advance(1000);
  EXPECT_NEAR(w.time(), 15.8, 1e-9);
  Scheduler::instance().reset();
}

TEST_F(Round1P, TheOverlayLetsGoOfItsPicturesWhileAwayAndMakesThemAgainForThePause) {
  start();
  // Fetches the bitmap anew at each call, because the overlay swaps its picture data between the
  // checks. The cast gives null if the first child is not a bitmap.
  auto snapshotOf = [this] { return std::dynamic_pointer_cast<Bitmap>(game->overlay()->getChildAt(0)); };
  ASSERT_TRUE(snapshotOf());
  int w = snapshotOf()->bitmapData()->width(), h = snapshotOf()->bitmapData()->height();
  EXPECT_GT(w, 100);
  tapStart();
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
  EXPECT_FALSE(game->overlay()->parent());
  EXPECT_FALSE(game->overlay()->bigButton());
  // While the overlay is away a picture one pixel wide stands in for the snapshot; pauseIt()
  // brings back the full size.
  EXPECT_EQ(snapshotOf()->bitmapData()->width(), 1);
  game->pauseIt();
  EXPECT_EQ(Vexilune::menuStatus, "overblur");
  EXPECT_EQ(game->overlay()->type(), 1);
  EXPECT_EQ(snapshotOf()->bitmapData()->width(), w);
  EXPECT_EQ(snapshotOf()->bitmapData()->height(), h);
  tapStart();
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
}

TEST(A2ScoreNames, LongNamesEndInDots) {
  EXPECT_EQ(A2Score::fitName(u"ANNA"), u"ANNA");
  Text longName = A2Score::fitName(u"MAXIMILIANOWSKI");
  // Stops the test before the subtraction below could wrap on a shorter name and make substr
  // throw.
  ASSERT_GE(longName.size(), 3u);
  EXPECT_EQ(longName.substr(longName.size() - 3), u"...");
  EXPECT_EQ(A2Score::fitName(u""), u"");
}

}  // namespace
