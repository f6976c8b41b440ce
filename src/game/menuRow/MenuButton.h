// MenuButton: a button of the menu row — a border, a pressed layer, an optional normal layer and a
// label in the interface language. It clicks, blinks three times to draw attention, and the hint
// button can be switched off (its label fades to 0.3).
#pragma once

#include "audio/SoundObject.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Tween.h"

class MenuButton : public Clip {
 public:
  MenuButton(const std::string& symbol, const std::string& labelName);

  void attention();
  void disableIt();
  void enableIt();
  bool disabled() const { return disabled_; }
  bool blinking() const { return blinking_; }
  bool pressedShown() const { return pressed_ && pressed_->alpha() > 0; }
  std::shared_ptr<Clip> label() const { return label_; }
  // Shows the label frame of an interface language: de 2, es 3, fr 4, it 5, any other 1.
  void setLanguage(const std::string& code);
  static int languageFrame(const std::string& code);

 private:
  void down();
  void release();
  void stopBlink();
  void blinkPhase();
  std::shared_ptr<DisplayObject> pressed_, border_, unpressed_;
  std::shared_ptr<Clip> label_;
  bool disabled_ = false;
  bool blinking_ = false;
  double counter_ = 0;
  std::shared_ptr<Tween> blink_;
  SoundObject click_{"sound/click.mp3"};
  Subscription stageUp_;
};
