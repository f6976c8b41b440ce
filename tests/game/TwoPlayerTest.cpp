// Two-player games on the stand-in board: the roles and their swap, the points of the guesser and
// the setter, the read-outs, the word dialog's hand-over and the game saved while a word is set.
#include <gtest/gtest.h>

#include "game/Fader.h"
#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/results/ResultButton.h"
#include "game/results/WordDialog.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/GameFixture.h"

namespace {

using storage::Value;

class TwoPlayers : public GameFixture {
 protected:
  // A two-player game with these names, started as a new game from the context menu would.
  void startTwoPlayers(double designHeight = VexiluneMain::kTallHeight) {
    auto names = storage::StorageObject::getLocal("playerNames");
    names->data()["state"] = Value(Value::Array{Value(u"Ann"), Value(u"Bob")});
    ASSERT_TRUE(names->flush());
    start(designHeight);
    Settings::uppercase = true;
    game->replay();
  }
  WordDialog& dialog() { return *game->wordDialog; }
  bool dialogShown() { return game->wordDialog->parent() == game.get(); }
  // The setter types a word and a category and taps Okay; the dialog fades out and the word is laid.
  void setWord(const Text& word, const Text& category) {
    ASSERT_TRUE(dialogShown());
    app->textInput(word);
    app->stage().setFocus(dialog().categoryField());
    app->textInput(category);
    advance(WordDialog::kCheckMs);
    ASSERT_FALSE(dialog().okayButton()->deactivated());
    dialog().okayButton()->dispatch("interaction");
    advance(500);
    ASSERT_FALSE(dialogShown());
    tapStart();
  }
  void solve() {
    for (char16_t c : game->_activeWord)
      if (game->tasten->key(c) && game->tasten->key(c)->enabled()) press(c);
  }
  void hang() {
    for (char16_t c = u'A'; c <= u'Z' && !game->hangman->hanged(); ++c)
      if (game->_activeWord.find(c) == Text::npos) press(c);
    advance(20000);  // the figure draws to its end
  }
  void next() {
    ASSERT_TRUE(game->menuRow->shown(game->menuRow->continueButton()));
    game->menuRow->continueButton()->dispatch("interaction");
    advance(100);
  }
  // Who guesses: 1 or 2, as the highlighted read-out says.
  int highlightedGuesser() {
    EXPECT_NE(game->play1Score->highlighted(), game->play2Score->highlighted());
    return game->play1Score->highlighted() ? 1 : 2;
  }
};

TEST_F(TwoPlayers, PlayerTwoSetsFirstThenTheRolesSwapAndEachSideScores) {
  startTwoPlayers();
  // A new game: player 2 sets, player 1 guesses; both players' read-outs show, the round's do not.
  EXPECT_TRUE(Vexilune::_is2PlayerGame);
  EXPECT_EQ(game->activePlayer(), u"Bob");
  EXPECT_EQ(game->play1Score->shownName(), u"Ann");
  EXPECT_EQ(game->play2Score->shownName(), u"Bob");
  EXPECT_TRUE(game->play1Score->visible() && game->play2Score->visible());
  EXPECT_FALSE(game->score->visible() || game->round->visible());
  EXPECT_EQ(highlightedGuesser(), 1);
  EXPECT_EQ(Vexilune::menuStatus, "wordScreen");
  EXPECT_EQ(dialog().adviceField()->text(), u"Player \"Bob\" please provide your search word");

  setWord(u"straße", u"dinge");
  EXPECT_EQ(game->_activeWord, u"STRAßE");
  EXPECT_EQ(game->_activeCategory, u"DINGE");
  EXPECT_EQ(game->_activeSubCategory, u"");
  EXPECT_EQ(game->dashrows->current()->slotCount(), 6);
  EXPECT_TRUE(game->inited());
  solve();
  // Solved: the guesser (player 1) has a point; the one-player read-outs take none.
  EXPECT_EQ(game->play1Score->score(), 1);
  EXPECT_EQ(game->play2Score->score(), 0);
  EXPECT_EQ(game->score->score(), 0);

  next();
  EXPECT_EQ(game->activePlayer(), u"Ann");
  EXPECT_EQ(highlightedGuesser(), 2);
  EXPECT_EQ(dialog().adviceField()->text(), u"Player \"Ann\" please provide your search word");
  EXPECT_TRUE(dialog().wordField()->text().empty());
  setWord(u"Ab", u"");
  hang();
  // Hanged: the setter (player 1) has a point; the continue button leads on, no score button.
  EXPECT_EQ(game->play1Score->score(), 2);
  EXPECT_EQ(game->play2Score->score(), 0);
  EXPECT_FALSE(game->menuRow->shown(game->menuRow->scoreButton()));
  next();
  EXPECT_EQ(game->activePlayer(), u"Bob");
  EXPECT_EQ(highlightedGuesser(), 1);
  EXPECT_EQ(game->round->score(), 1);
}

TEST_F(TwoPlayers, DeactivatingWhileTheNextWordIsSetSavesTheWordThatEnded) {
  startTwoPlayers();
  setWord(u"Kiwi", u"Obst");
  solve();
  next();
  ASSERT_TRUE(dialogShown());
  // The board is already reset and the roles swapped behind the dialog...
  EXPECT_FALSE(Hangman::stepping);
  game->focusOut();
  relaunch();
  // ... but the relaunch shows the solved word as it ended, with its continue button and roles.
  EXPECT_TRUE(Vexilune::_is2PlayerGame);
  EXPECT_EQ(game->_activeWord, u"KIWI");
  EXPECT_TRUE(game->dashrows->current()->solved());
  EXPECT_TRUE(Hangman::stepping);  // the keys of the solved word stay blocked
  EXPECT_TRUE(game->menuRow->shown(game->menuRow->continueButton()));
  EXPECT_EQ(game->play1Score->score(), 1);
  EXPECT_EQ(game->activePlayer(), u"Bob");
  EXPECT_FALSE(dialogShown());
  tapStart();
  next();
  // The continue button opens the word dialog for the next setter.
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(game->activePlayer(), u"Ann");
  EXPECT_EQ(highlightedGuesser(), 2);
}

TEST_F(TwoPlayers, ANewTwoPlayerGameSavesNothingUntilItsFirstWord) {
  start();
  tapStart();
  game->focusOut();  // a one-player game is saved
  ASSERT_FALSE(storage::StorageObject::getLocal("savedGame7")->data().get("state").isNull());
  Settings::uppercase = true;
  ASSERT_TRUE(game->settingsScreen()->writeOptions());
  game->replay();
  ASSERT_TRUE(dialogShown());
  game->focusOut();
  // The game given up for the new one is not resumed: the relaunch starts a new two-player game.
  EXPECT_TRUE(storage::StorageObject::getLocal("savedGame7")->data().get("state").isNull());
  relaunch();
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(game->activePlayer(), TwoPlayerTurns::kDefaultName2);
}

TEST_F(TwoPlayers, AThemeSwapKeepsTheNamesAndTheGuessersHighlight) {
  startTwoPlayers();
  setWord(u"Apfel", u"");
  solve();
  next();
  setWord(u"Birne", u"");
  Settings::theme = "1";
  Settings::presentTheme = game->settingsScreen()->themeObject("1");
  game->dispatch("newTheme");
  EXPECT_EQ(game->play1Score->shownName(), u"Ann");
  EXPECT_EQ(game->play2Score->shownName(), u"Bob");
  EXPECT_EQ(game->play1Score->score(), 1);
  EXPECT_EQ(highlightedGuesser(), 2);
}

}  // namespace
