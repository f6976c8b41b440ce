#include "runtime/display/StrokeArt.h"

#include <algorithm>
#include <cmath>

StrokeArt::StrokeArt(std::vector<Step> steps) : steps_(std::move(steps)) {
  for (auto& step : steps_) {
    step.length = 0;
    for (auto& s : step.strokes) {
      s.length = 0;
      for (const auto& line : s.lines) {
        for (size_t i = 1; i < line.size(); ++i)
          s.length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        for (const auto& p : line) bounds_ = bounds_.united({p.x - s.width, p.y - s.width, 2 * s.width, 2 * s.width});
      }
      step.length += s.length;
    }
  }
}

void StrokeArt::setProgress(int fullSteps, double fraction) {
  fullSteps = std::clamp(fullSteps, 0, stepCount());
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fullSteps == stepCount()) fraction = 0;
  if (fullSteps == full_ && fraction == fraction_) return;
  full_ = fullSteps;
  fraction_ = fraction;
  invalidateContent();
}

void StrokeArt::drawStroke(cairo_t* cr, const Stroke& s, double upTo) {
  if (upTo <= 0) return;
  cairo_new_path(cr);
  double left = upTo;
  for (const auto& line : s.lines) {
    if (line.empty() || left <= 0) break;
    cairo_move_to(cr, line[0].x, line[0].y);
    for (size_t i = 1; i < line.size() && left > 0; ++i) {
      double seg = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
      if (seg <= left) {
        cairo_line_to(cr, line[i].x, line[i].y);
      } else {
        double t = left / seg;
        cairo_line_to(cr, line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                      line[i - 1].y + (line[i].y - line[i - 1].y) * t);
      }
      left -= seg;
    }
  }
  cairo_set_line_width(cr, s.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, ((s.color >> 16) & 0xFF) / 255.0, ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0,
                        s.alpha);
  cairo_stroke(cr);
}

void StrokeArt::drawContent(cairo_t* cr) const {
  for (int i = 0; i < stepCount() && i <= full_; ++i) {
    const Step& step = steps_[i];
    double budget = i < full_ ? step.length : step.length * fraction_;
    for (const auto& s : step.strokes) {
      if (budget <= 0) break;
      drawStroke(cr, s, std::min(budget, s.length));
      budget -= s.length;
    }
  }
}
