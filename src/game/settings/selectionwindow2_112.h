// selectionwindow2_112: the list dialog's window, a chalk-framed slate panel in three slices (the
// artwork's `top_mc`, `mid_mc` and `bot_mc`). It takes any height by stretching only the middle
// slice, so the rounded corners and the chalk frame keep their shape in every window height.
//
// Drawn into a bitmap (`drawInto`), it uses rasters of its three slices made once per drawing
// scale and kept for the next window: a dialog opened again only composes them, instead of
// drawing the vector artwork anew. The rasters of the last scale used are kept (`releaseRasters`
// lets them go).
#pragma once

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"

class selectionwindow2_112 : public Clip {
 public:
  // Registers the class for its symbol (once; later calls do nothing).
  static void registerArt();
  // Lets the kept slice rasters go.
  static void releaseRasters();
  // Lays the slices out for a window `h` high.
  void fitHeight(double h);
  double windowHeight() const { return height_; }
  // Draws the window as laid out into `into`, scaled by `scale`, its top-left corner at `at`
  // (bitmap pixels).
  void drawInto(BitmapData& into, double scale, Point at);

 private:
  double height_ = 0;
  double topH_ = 0, midH_ = -1, botH_ = 0;
};
