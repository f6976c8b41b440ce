// MenuRow: the bar at the foot of the play field. While a word is in play it holds the hint and the
// menu button; when the word ends the hint button gives way to the blinking continue button, or to
// the score button when a one-player game is over, and a click decides what comes next.
#pragma once

#include "game/menuRow/MenuButton.h"
#include "runtime/storage/Value.h"

class Vexilune;

class MenuRow : public Sprite {
 public:
  explicit MenuRow(Vexilune* sp);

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

  storage::Value statuss() const;
  void setStatuss(const storage::Value& a);
  static bool validStatuss(const storage::Value& a);

 private:
  void onContinue();
  void onHint();
  void put(const std::shared_ptr<MenuButton>& b);
  void take(const std::shared_ptr<MenuButton>& b);
  Vexilune* sp_;
  std::shared_ptr<Sprite> layer_ = make<Sprite>();
  std::shared_ptr<MenuButton> neu_, menu_, continue_, score_;
  bool isFinished_ = false;
  bool das_ = false;
};
