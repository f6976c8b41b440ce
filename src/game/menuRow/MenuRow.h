// MenuRow: the bar at the foot of the play field. While a word is in play it holds the hint and the
// menu button; when the word ends the hint button gives way to the blinking continue button, or to
// the score button when a one-player game is over, and a click decides what comes next.
#pragma once

#include "game/menuRow/MenuButton.h"
#include "runtime/storage/Value.h"

class Vexilune;

class MenuRow : public Sprite {
 public:
  explicit MenuRow(Vexilune& sp);

  void reset();
  void continueState(bool finished = false, bool dd = true);
  void setLanguage(const std::string& code);

  bool isFinished() const { return isFinished_; }
  bool das() const { return das_; }
  const std::shared_ptr<MenuButton>& neu() const { return neu_; }
  const std::shared_ptr<MenuButton>& menu() const { return menu_; }
  const std::shared_ptr<MenuButton>& continueButton() const { return continue_; }
  const std::shared_ptr<MenuButton>& scoreButton() const { return score_; }
  bool shown(const std::shared_ptr<MenuButton>& b) const { return b && b->parent() == layer_.get(); }
  // The row's height, by its hint and menu buttons.
  double rowHeight() const;

  // What the row offers besides the menu: the hint while a word is in play, the continue button
  // once the word has ended, the score button once a one-player game is over.
  enum class Phase { Guessing, WordEnded, GameOver };

  storage::Value statuss() const;
  // Restores a saved row in the phase the board is in: the saved hint and round flags are kept,
  // and of the hint, continue and score buttons only the one of that phase shows, whatever the
  // saved flags say (a row that claims several at once is restored as the rules allow).
  void setStatuss(const storage::Value& a, Phase phase);
  static bool validStatuss(const storage::Value& a);

 private:
  void onContinue();
  void onHint();
  void put(const std::shared_ptr<MenuButton>& b);
  void take(const std::shared_ptr<MenuButton>& b);
  Vexilune& sp_;
  std::shared_ptr<Sprite> layer_ = make<Sprite>();
  std::shared_ptr<MenuButton> neu_, menu_, continue_, score_;
  bool isFinished_ = false;
  bool das_ = false;
};
