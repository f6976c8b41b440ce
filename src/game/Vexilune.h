// Vexilune: the game controller, one clip made once at start-up that holds the whole game. It
// builds the parts of the game once, binds the play field that lives inside the active theme's
// background (and binds it again when the theme changes, carrying every piece's state across),
// owns the screen state `menuStatus` and the `Fader` under every dialog, and lays every word
// (`replay`) with the word its `WordPicker` chooses. When the app goes to the background while a
// word is in play it saves the game (`SavedGame`), which the next start restores.
#pragma once

#include <memory>
#include <string>

#include "game/Fader.h"
#include "game/SavedGame.h"
#include "game/SearchTable.h"
#include "game/TwoPlayerTurns.h"
#include "game/WordPicker.h"
#include "game/menuRow/MenuRow.h"
#include "runtime/Inspector.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class Hangman;
class LetterRows;
class DashRows;
class Score;
class Round;
class A2Score;
class ToolPanel;
class OverBlur;
class PlayersDialog;
class MainContextMenu;
class NewHighScore;
class RateScreen;
class Settings;
class ResultsDialog;
class WordDialog;
namespace storage {
class StorageObject;
}

class Vexilune : public Clip {
 public:
  static std::string menuStatus;
  static int maxWordLen;
  static bool _is2PlayerGame;
  static bool finishedGame;

  Vexilune(double width, double height, std::shared_ptr<DisplayObject> advertLayer);
  ~Vexilune() override;

  // The design size given at construction, not the drawn extent.
  double width() const override { return width_; }
  double height() const override { return height_; }

  // The word in play and its category.
  Text _activeWord;
  Text _activeCategory = u"TEST";
  Text _activeSubCategory = u"TEST";
  bool _isActivePlayer1 = true;

  // The play field, bound from the active background; a piece its artwork lacks is a stand-in that
  // is not shown, so every piece always exists. The menu row is the controller's own.
  std::shared_ptr<Hangman> hangman;
  std::shared_ptr<LetterRows> tasten;
  std::shared_ptr<DashRows> dashrows;
  std::shared_ptr<Score> score;
  std::shared_ptr<Round> round;
  std::shared_ptr<A2Score> play1Score, play2Score;
  std::shared_ptr<MenuRow> menuRow;
  // The setter's word of a two-player game, made once and shown for every word.
  std::shared_ptr<WordDialog> wordDialog;

  // The word choice and the played-words memory of the chosen category.
  WordPicker& words() { return words_; }

  ToolPanel& myTools() const { return *tools_; }
  Settings* settingsScreen() const { return settings_.get(); }
  const SearchTable& searchTable() const { return searchTable_; }
  OverBlur* overlay() const { return overlay_.get(); }
  MainContextMenu& contextMenu() const { return *contextMenu_; }
  // The high-score screen, built the first time it is asked for (at its first showing) and kept.
  NewHighScore& finhighScore() { return highScore(); }
  NewHighScore& highScore();

  const Text& activePlayer1() const { return player1_; }
  const Text& activePlayer2() const { return player2_; }
  void setActivePlayer1(const Text& n);
  void setActivePlayer2(const Text& n);
  const Text& activePlayer() const { return _isActivePlayer1 ? player1_ : player2_; }
  // The turns of a two-player game.
  TwoPlayerTurns& turns() { return turns_; }
  // The setter's word is in the controller ("wordsDone"): lays it behind the start overlay.
  void wordsDone();
  // The players' names dialog, made once; it sends "playersDone" when it has left.
  PlayersDialog& playersDialog() const { return *playersDialog_; }

  // Lays the next word: a new game, the next word with the points kept, or a saved game.
  void replay(bool continuePlay = false, const SavedGame* saved = nullptr);
  void gameEnd();
  // The context menu: opens only while the board is in front ("inGame" or "mainScreen"), over a
  // transparent fader that closes it when tapped.
  void showContext();
  // Drops the tap catcher, has the menu slide out, and hides the fader unless the menu's entry
  // brought up another screen. Every way of closing the menu comes here.
  void closeContext();
  void pauseIt();
  // Shows the settings screen over the darkened board, 1.3 times its size and centred, and closes
  // the context menu.
  void showSettings();
  // The players dialog, 1.3 times its size and centred, over the cover (shown as it is).
  void showPlayersDialog();
  // Shows the high-score screen over the darkened board, 1.3 times its size and centred, and
  // closes the context menu.
  void showHighScore();
  // The word-list choice over the game, from the context menu; it ends in the game.
  void chooseWords();
  void chooseLetterCase();
  // The rate prompt over the start overlay, on the black cover at 0.7, made anew for this showing.
  void showRateScreen();
  // Shows the rate prompt when the cadence calls for it (at least 7 on the rate counter) in the
  // free edition, until the user has rated; the counter then starts again at 1. It runs as a word is
  // laid, before the counter grows for that word.
  void rateCheck();
  // The rate prompt shown now (null when none is).
  const std::shared_ptr<RateScreen>& rateScreen() const { return rateScreen_; }
  // Puts the board in front ("mainScreen") and fades the cover away, unless it is hidden already.
  void mainScreen(bool noFade = false);
  void focusIn();
  void focusOut();
  // Creates the game (runs once, when the controller first reaches the stage).
  void doInit();

  const std::shared_ptr<Fader>& fader() const { return fader_; }
  // The results dialog of the last game end (disposed once it has left); null before the first.
  const std::shared_ptr<ResultsDialog>& resultsDialog() const { return results_; }
  const std::shared_ptr<Clip>& playFieldLayer() const { return playField_; }
  bool inited() const { return inited_; }
  int rateCounter() const { return rateCounter_; }

  // The saved game as the play field holds it now.
  SavedGame savedState() const;

 private:
  void bindPlayField(const std::shared_ptr<Clip>& background);
  void resetPlayField();
  void swapTheme();
  void layWord();
  void showOverlay(int type);
  // The phase the board is in: a word in play, a word ended, or a one-player game lost.
  MenuRow::Phase boardPhase() const;
  void saveGame();
  void deriveFaults();
  // The results dialog of a lost one-player game, over the fader.
  void showResults();

  double width_, height_;
  std::shared_ptr<DisplayObject> advertLayer_;
  std::shared_ptr<Clip> playField_;
  std::shared_ptr<Fader> fader_;
  std::shared_ptr<OverBlur> overlay_;
  std::shared_ptr<MainContextMenu> contextMenu_;
  std::shared_ptr<NewHighScore> highScore_;
  std::shared_ptr<Settings> settings_;
  std::shared_ptr<ToolPanel> tools_;
  std::shared_ptr<RateScreen> rateScreen_;
  std::shared_ptr<PlayersDialog> playersDialog_;
  std::shared_ptr<ResultsDialog> results_;  // the last one shown, disposed once it has left
  std::shared_ptr<storage::StorageObject> savedGame_;
  std::shared_ptr<Clip> background_;
  SearchTable searchTable_;
  WordPicker words_;
  TwoPlayerTurns turns_{*this};
  ListenerId faderTap_ = 0;
  Text player1_, player2_;
  bool created_ = false;
  bool inited_ = false;
  int rateCounter_ = 0;
  Inspector::Probes probes_;  // the round's read-outs, taken away with the controller
};
