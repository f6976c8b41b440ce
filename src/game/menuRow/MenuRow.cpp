/*
 * Shows the menu button beside one other: hint while guessing, continue after a word, score after
 * the game. reset sets up the first state and continueState one of the other two. onContinue then
 * chooses between gameEnd and replay from isFinished_, the game mode and das_. setStatuss brings
 * back any of the three states from the saved flags and the phase.
 */
#include "game/menuRow/MenuRow.h"

#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/dashRow/DashRows.h"
#include "game/details/Round.h"
#include "game/letterSelect/LetterRows.h"

namespace {
// The menu button overlaps the hint button's right edge by this much.
constexpr double kButtonOverlap = 6;
// A saved row: hint used, next round kept, game over, and whether the score, hint and continue
// buttons show.
constexpr size_t kSavedFlags = 6;
}  // namespace

MenuRow::MenuRow(Vexilune& sp) : sp_(sp) {
  neu_ = make<MenuButton>("Menu_NeuButton", "hint_mc");
  menu_ = make<MenuButton>("Menu_MenuButton", "me");
  continue_ = make<MenuButton>("Menu_ContinueButton", "co");
  score_ = make<MenuButton>("Menu_ScoreButton", "sc");
  neu_->setName("neu");
  menu_->setName("menu");
  continue_->setName("continueButton");
  score_->setName("score");
  addChild(layer_);
  double hintWidth = neu_->width();
  neu_->setX(0);
  menu_->setX(hintWidth - kButtonOverlap);
  // The continue and score buttons take the hint button's place and join the layer only when they
  // are needed.
  continue_->setX(0);
  score_->setX(0);
  layer_->addChild(neu_);
  layer_->addChild(menu_);
  // Centres the pair. With a hint button 100 wide, a menu button 120 wide and a game 600 wide, the
  // menu button sits at 94, the pair spans 214 and the layer starts at 193.
  layer_->setX(sp_.width() / 2 - (hintWidth - kButtonOverlap + menu_->width()) / 2);
  neu_->on("interaction", [this](Event&) { onHint(); });
  menu_->on("interaction", [this](Event&) { sp_.showContext(); });
  continue_->on("interaction", [this](Event&) { onContinue(); });
  score_->on("interaction", [this](Event&) { onContinue(); });
  sp_.on("newLanguage", [this](Event&) { setLanguage(Settings::chosenLanguage); });
  // The event covers later changes only, so the current language is set here once.
  setLanguage(Settings::chosenLanguage);
}

double MenuRow::rowHeight() const { return std::max(neu_->height(), menu_->height()); }

void MenuRow::setLanguage(const std::string& code) {
  for (auto& b : {neu_, menu_, continue_, score_}) b->setLanguage(code);
}

void MenuRow::put(const std::shared_ptr<MenuButton>& b) {
  b->setVisible(true);
  layer_->addChild(b);
}

void MenuRow::take(const std::shared_ptr<MenuButton>& b) {
  // The parent check lets callers take a button that is not in the row.
  if (b->parent() == layer_.get()) layer_->removeChild(b);
}

void MenuRow::reset() {
  neu_->enableIt();
  take(continue_);
  take(score_);
  put(neu_);
  // Added after the hint button so that it lies on top where the two overlap.
  layer_->addChild(menu_);
  isFinished_ = false;
  das_ = true;
}

void MenuRow::continueState(bool finished, bool dd) {
  isFinished_ = finished;
  take(neu_);
  if (finished) {
    put(score_);
    // The blinking is started here and not in put, so a row restored by setStatuss does not blink.
    score_->attention();
    take(continue_);
  } else {
    put(continue_);
    continue_->attention();
    take(score_);
  }
  layer_->addChild(menu_);
  das_ = dd;
}

void MenuRow::onHint() {
  if (neu_->disabled()) return;
  // Spends the hint until the next reset, even if getHint finds no letter and no key lights up.
  neu_->disableIt();
  sp_.tasten->setHint(sp_.dashrows->getHint());
}

// A finished game goes before all else. Otherwise the next word starts, and the round number rises
// only in a one-player game with das_ set; with das_ false the same round is played again through
// replay(false).
void MenuRow::onContinue() {
  if (isFinished_) {
    sp_.gameEnd();
  } else if (Vexilune::_is2PlayerGame) {
    sp_.replay(true);
  } else if (das_) {
    sp_.round->setScore(sp_.round->score() + 1);
    sp_.replay(true);
  } else {
    sp_.replay(false);
  }
}

storage::Value MenuRow::statuss() const {
  // The order is the saved format: setStatuss reads place 0 as the used hint and place 1 as das_.
  return storage::Value(storage::Value::Array{storage::Value(neu_->disabled()), storage::Value(das_),
                                              storage::Value(isFinished_), storage::Value(shown(score_)),
                                              storage::Value(shown(neu_)), storage::Value(shown(continue_))});
}

bool MenuRow::validStatuss(const storage::Value& a) {
  if (!a.isArray() || a.size() != kSavedFlags) return false;
  for (const auto& e : a.asArray())
    if (!e.isBool()) return false;
  return true;
}

void MenuRow::setStatuss(const storage::Value& a, Phase phase) {
  take(score_);
  take(neu_);
  take(continue_);
  // This can only switch the hint off; a hint still unused relies on the button being enabled
  // already, as reset leaves it.
  if (a.at(0).asBool(false)) neu_->disableIt();
  das_ = a.at(1).asBool(true);
  // The saved finished flag and shown buttons (places 2 to 5) follow from the phase.
  isFinished_ = phase == Phase::GameOver;
  // The phase alone picks the button: hint for Guessing, continue for WordEnded, score for the
  // rest.
  put(phase == Phase::Guessing ? neu_ : phase == Phase::WordEnded ? continue_ : score_);
  layer_->addChild(menu_);
}
