// StrokeArt: a line drawing that draws itself. It holds strokes in steps (each step a few strokes
// in drawing order) and shows any point of the drawing: the first steps whole and part of the
// next, each stroke drawn along its length. A figure with hundreds of frames is thus computed from
// its strokes rather than drawn frame by frame.
#pragma once

#include <vector>

#include "runtime/display/DisplayObject.h"

class StrokeArt : public DisplayObject {
 public:
  struct Stroke {
    std::vector<std::vector<Point>> lines;  // flattened sub-paths
    double length = 0;
    unsigned color = 0xFFFFFF;
    double width = 4;
    double alpha = 1;
  };
  struct Step {
    std::vector<Stroke> strokes;
    double length = 0;
  };

  explicit StrokeArt(std::vector<Step> steps);
  int stepCount() const { return static_cast<int>(steps_.size()); }
  // Steps before `fullSteps` whole, and `fraction` (0..1) of step `fullSteps` along its length.
  void setProgress(int fullSteps, double fraction);
  int fullSteps() const { return full_; }
  double fraction() const { return fraction_; }

  Rect contentBounds() const override { return bounds_; }
  void drawContent(cairo_t* cr) const override;

 private:
  static void drawStroke(cairo_t* cr, const Stroke& s, double upTo);
  std::vector<Step> steps_;
  Rect bounds_;
  int full_ = 0;
  double fraction_ = 0;
};
