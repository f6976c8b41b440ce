/*
 * Tracks who sets and who guesses, and which board is to be saved while a word is being typed. The
 * controller's _isActivePlayer1 marks the setter; the guesser is the other player. For a new word
 * the controller's replay calls beginTurn before it resets the board, then showReadouts and
 * askForWord, and the dialog's event comes back through wordsDone to wordEntered.
 */
#include "game/TwoPlayerTurns.h"

#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/results/WordDialog.h"
#include "runtime/storage/StorageObject.h"

namespace {
constexpr const char* kNamesObject = "playerNames";
constexpr const char* kStateKey = "state";
// The fader darkens the board behind the word dialog to this alpha over this time.
constexpr double kCoverAlpha = 0.9;
constexpr double kCoverSeconds = 0.8;
}  // namespace

const Text TwoPlayerTurns::kDefaultName1 = u"Player 1";
const Text TwoPlayerTurns::kDefaultName2 = u"Player 2";

TwoPlayerTurns::TwoPlayerTurns(Vexilune& sp) : sp_(sp) {
  // The probes go through sp_ each time they are read, so after a theme swap they report the newly
  // bound read-outs.
  probes_.set("twoPlayerGame", [] { return std::string(Vexilune::_is2PlayerGame ? "true" : "false"); });
  probes_.set("setter", [this] { return std::string(sp_._isActivePlayer1 ? "1" : "2"); });
  probes_.set("player1", [this] { return text::toUtf8(sp_.activePlayer1()); });
  probes_.set("player2", [this] { return text::toUtf8(sp_.activePlayer2()); });
  probes_.set("player1Points", [this] { return std::to_string(sp_.play1Score->score()); });
  probes_.set("player2Points", [this] { return std::to_string(sp_.play2Score->score()); });
  probes_.set("guesserHighlighted", [this] {
    const auto& guesser = sp_._isActivePlayer1 ? sp_.play2Score : sp_.play1Score;
    const auto& setter = sp_._isActivePlayer1 ? sp_.play1Score : sp_.play2Score;
    return std::string(guesser->highlighted() && !setter->highlighted() ? "true" : "false");
  });
  probes_.set("settingWord", [this] { return std::string(settingWord_ ? "true" : "false"); });
}

void TwoPlayerTurns::loadStoredNames() {
  // A stored pair of names that is not two texts gives the defaults; the stored value stays as it
  // is for the players dialog, which writes it anew.
  const storage::Value& stored = storage::StorageObject::getLocal(kNamesObject)->data().get(kStateKey);
  auto name = [&stored](std::size_t i, const Text& def) {
    // Each name falls back on its own: a stored pair of "Ann" and an empty text gives "Ann" and
    // "Player 2".
    const storage::Value& v = stored.at(i);
    return v.isText() && !v.asText().empty() ? v.asText() : def;
  };
  sp_.setActivePlayer1(name(0, kDefaultName1));
  sp_.setActivePlayer2(name(1, kDefaultName2));
}

void TwoPlayerTurns::newGame() {
  Vexilune::_is2PlayerGame = Settings::uppercase;
  sp_._isActivePlayer1 = true;
  ended_.reset();
  settingWord_ = false;
  if (!Vexilune::_is2PlayerGame) return;
  // The banner stays empty until the first word brings its category.
  sp_._activeCategory = Text();
  sp_.play1Score->setScore(0);
  sp_.play2Score->setScore(0);
}

void TwoPlayerTurns::beginTurn(std::optional<SavedGame> ended) {
  // The board passed in was captured before the swap below and keeps the old setter. If player 2
  // set the ended word, it holds false while the flag turns true; a relaunch restores false, and
  // continuing swaps to true again, so player 1 still sets next.
  ended_ = std::move(ended);
  settingWord_ = true;
  sp_._isActivePlayer1 = !sp_._isActivePlayer1;
}

void TwoPlayerTurns::askForWord() {
  const std::shared_ptr<Fader>& fader = sp_.fader();
  const std::shared_ptr<WordDialog>& dialog = sp_.wordDialog;
  fader->hide();
  sp_.addChild(fader);
  // A listener left from an unanswered request is dropped first, or one entered word would run
  // wordsDone twice.
  if (wordsDone_) dialog->off(wordsDone_);
  wordsDone_ = dialog->once("wordsDone", [this](Event&) {
    wordsDone_ = 0;
    sp_.wordsDone();
  });
  fader->fadeTo(kCoverAlpha, kCoverSeconds);
  dialog->setScale(Settings::kShownScale);
  dialog->setPosition(sp_.width() / 2, sp_.height() / 2);
  sp_.addChild(dialog);
}

void TwoPlayerTurns::wordEntered() {
  ended_.reset();
  settingWord_ = false;
}

std::optional<SavedGame> TwoPlayerTurns::toSave() const {
  // Before a game's first word ended_ is empty, and saveGame then clears the stored game.
  if (settingWord_) return ended_;
  return sp_.savedState();
}

void TwoPlayerTurns::markGuesser() {
  // The flag names the setter, so player 1's read-out takes its opposite: with true, player 2 is
  // highlighted.
  sp_.play1Score->setActive(!sp_._isActivePlayer1);
  sp_.play2Score->setActive(sp_._isActivePlayer1);
}

void TwoPlayerTurns::showReadouts() {
  bool two = Vexilune::_is2PlayerGame;
  sp_.score->setVisible(!two);
  sp_.round->setVisible(!two);
  sp_.play1Score->setVisible(two);
  sp_.play2Score->setVisible(two);
  if (two) markGuesser();
}
