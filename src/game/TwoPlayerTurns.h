// TwoPlayerTurns: the turns of a two-player game. Each word is set by one player in the word dialog
// and guessed by the other; the roles swap at every next word, and a new game starts with player 2
// setting. The guesser's read-out is highlighted; the guesser earns a point for a solved word, the
// setter one for a hanged figure (the word rows and the gallows add them).
//
// While the setter types the next word, the board has already been reset and the roles swapped,
// so it no longer shows a game that could be played on: the board of the word that ended is kept
// as it stood at its end, and a deactivate in that time saves that board (the relaunch shows the
// ended word with its continue button, which opens the word dialog again). A new two-player game
// has no such board: nothing is saved until its first word is entered.
//
// The players' names come from the players dialog; until that dialog is in the game the turns read
// the names it stores ("playerNames", [player 1, player 2]) when the controller is built.
#pragma once

#include <optional>

#include "game/SavedGame.h"
#include "runtime/Inspector.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/text/Text.h"

class Vexilune;

class TwoPlayerTurns {
 public:
  // The names a player has before any are stored.
  static const Text kDefaultName1, kDefaultName2;

  explicit TwoPlayerTurns(Vexilune& sp);

  // Hands the stored names (or the defaults) to the controller's read-outs.
  void loadStoredNames();
  // A new game: the mode from the players option, player 1 marked as setter (the first turn swaps
  // that), and for two players both points back to 0.
  void newGame();
  // The next two-player word is to be set: `ended` is the board of the word that ended (none for
  // the first word of a game). The roles swap.
  void beginTurn(std::optional<SavedGame> ended);
  // Shows the word dialog over the darkening fader; its "wordsDone" goes to the controller.
  void askForWord();
  // The setter's word is in the controller: the ended word's board is no longer what a deactivate
  // saves.
  void wordEntered();
  // A word of this game is being set in the word dialog.
  bool settingWord() const { return settingWord_; }
  // What a deactivate saves now: the ended word's board while the next word is set (nothing
  // before the first word of a game), else the board as it is.
  std::optional<SavedGame> toSave() const;

  // The read-outs of the mode: points and round for one player, both players' read-outs with the
  // guesser's highlighted for two.
  void showReadouts();
  void markGuesser();

 private:
  Vexilune& sp_;
  std::optional<SavedGame> ended_;
  bool settingWord_ = false;
  ListenerId wordsDone_ = 0;
  Inspector::Probes probes_;
};
