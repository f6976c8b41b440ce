// DefaultButtonStat: a toggle button drawn in the editor. A click sends "interaction" (so a
// listener still reads the old state) and then switches it on or off; while on, its pressed look
// stays. `behold` keeps every such button from showing its pressed look on contact.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/time/Tween.h"

class DefaultButtonStat : public Clip {
 public:
  static bool behold;

  void artReady() override;
  bool isActive() const { return on_; }
  void activate();
  void deactivate();
  void hide();

 private:
  void showPressed(bool pressed);
  std::shared_ptr<DisplayObject> pressed_, unpressed_;
  bool on_ = false;
  std::shared_ptr<Tween> tween_;
  Subscription stageUp_;
};
