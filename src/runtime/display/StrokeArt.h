// StrokeArt: a line drawing that draws itself. It holds strokes in steps (each step a few strokes
// in drawing order) and shows any point of the drawing: the first steps whole and part of the
// next, each stroke drawn along its length. A figure with hundreds of frames is thus computed from
// its strokes rather than drawn frame by frame. As the drawing moves on, it tells the compositor
// which small box of it changed since a recent earlier point, so that only that box of its raster
// is drawn again and only that box of the frame is presented.
#pragma once

#include <array>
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
    double start = 0;  // where the stroke begins along the whole drawing
    Rect bounds;       // the whole stroke, with room for its width
  };
  struct Step {
    std::vector<Stroke> strokes;
    double length = 0;
    double start = 0;  // where the step begins along the whole drawing
  };

  explicit StrokeArt(std::vector<Step> steps);
  int stepCount() const { return static_cast<int>(steps_.size()); }
  const std::vector<Step>& steps() const { return steps_; }
  // Steps before `fullSteps` whole, and `fraction` (0..1) of step `fullSteps` along its length.
  void setProgress(int fullSteps, double fraction);
  int fullSteps() const { return full_; }
  double fraction() const { return fraction_; }

  Rect contentBounds() const override { return bounds_; }
  // Draws what is drawn so far; strokes wholly outside the clip are skipped. Drawn unrotated onto
  // a clear surface, the strokes already whole come from a raster that keeps them (made again
  // when the scale or the sub-pixel place changes, or when the drawing goes back), so that a frame
  // of the drawing only strokes the lines still growing.
  void drawContent(cairo_t* cr) const override;
  // Every point of the drawing has a key of its own, unique among all drawings.
  std::uint64_t contentKey() const override { return key_; }
  std::optional<Rect> contentChangeSince(std::uint64_t key) const override;

 private:
  static void drawStroke(cairo_t* cr, const Stroke& s, double upTo);
  // How far along the whole drawing a point of it is.
  double drawnLength(int fullSteps, double fraction) const;
  // The box of every piece of line that the drawing gains or loses between two lengths along it,
  // each piece whole, with room for its width: outside it both points look the same.
  Rect changeBetween(double from, double to) const;

  std::vector<Step> steps_;
  Rect bounds_;
  int full_ = 0;
  double fraction_ = 0;
  std::uint64_t key_;
  // The latest points shown, by key, so a change is known from any of them to the current one.
  struct Shown {
    std::uint64_t key = 0;
    double length = 0;
  };
  static constexpr std::size_t kHistory = 16;
  std::array<Shown, kHistory> history_{};
  std::size_t nextShown_ = 0;
  void remember();
  // The number of strokes, in drawing order, that are drawn whole at the current point.
  int wholeStrokes() const;
  // Brings the kept raster of whole strokes to the first `count` strokes for drawing under
  // `m`; null when it cannot serve `m`.
  RasterStore::Raster* keptStrokes(const cairo_matrix_t& m, int count) const;
  mutable RasterCache kept_;  // version: how many strokes it holds
};
