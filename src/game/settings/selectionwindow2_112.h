// selectionwindow2_112: the list dialog's window, a chalk-framed slate panel in three slices (the
// artwork's `top_mc`, `mid_mc` and `bot_mc`). It takes any height by stretching only the middle
// slice, so the rounded corners and the chalk frame keep their shape in every window height.
#pragma once

#include "runtime/display/Clip.h"

class selectionwindow2_112 : public Clip {
 public:
  // Registers the class for its symbol (once; later calls do nothing).
  static void registerArt();
  // Lays the slices out for a window `h` high (at least the two end slices).
  void fitHeight(double h);
  double windowHeight() const { return height_; }

 private:
  double height_ = 0;
  double topH_ = 0, midH_ = -1, botH_ = 0;
};
