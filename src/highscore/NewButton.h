// NewButton: the icon button of the high-score screen (previous, next, Local, Online). Its looks
// are live layers of its artwork switched by alpha: the pressed layer shows while a pointer is
// held on it, with the shared tap sound on the press; a click sends "interaction". Deactivated it
// fades to 0.37, shows no press and sends nothing, but still follows the pointer, so a pointer held
// on it when it is activated again presses it at once. Every fade is 0.3 s, linear, from where the
// alpha is, and stops the one before.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Tween.h"

class NewButton : public Clip {
 public:
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kDimmed = 0.37;

  NewButton();
  ~NewButton() override;
  static void registerArt();
  void artReady() override;

  // `blue`: the button's second look; `symbol`: the icon (frame symbol + 1); `gameCenter`: the
  // third look, without icon.
  void setConfiguration(bool blue = false, int symbol = 0, bool gameCenter = false);
  void deactivate();
  void activate();
  // Fades out, then turns invisible (an activate or deactivate before the end keeps it visible).
  void hide();
  // The release; `pointer`: called for a pointer event (which also ends the hold).
  void out(bool pointer = false);

  bool deactivated() const { return deactivated_; }
  bool pressedShown() const { return press_ && press_->alpha() > 0; }
  bool buttonMode() const { return buttonMode_; }
  Clip* icon() const { return icon_.get(); }

 private:
  void over();
  void clicked();
  void fadeTo(double alpha, bool hideAtEnd = false);

  bool deactivated_ = false;
  std::shared_ptr<DisplayObject> press_;
  std::shared_ptr<DisplayObject> unpress_;
  std::shared_ptr<Clip> icon_;
  std::shared_ptr<Tween> detw_;
  bool isOver_ = false;
  bool buttonMode_ = true;
  Subscription stageUp_;
};
