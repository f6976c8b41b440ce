// EasyButton: the check mark of the list rows, a clip with the mark `selected_mc`. `isOn` shows or
// hides the mark; it reads true until it is first set, whatever the artwork shows.
#pragma once

#include "runtime/display/Clip.h"

class EasyButton : public Clip {
 public:
  EasyButton();
  bool isOn() const { return on_; }
  void setIsOn(bool on);

 private:
  bool on_ = true;
};
