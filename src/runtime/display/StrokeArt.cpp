#include "runtime/display/StrokeArt.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint64_t nextKey() {
  static std::uint64_t last = 0;
  return ++last;
}
double segmentLength(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
// How much of a stroke a budget draws: all of it when the budget falls short only by the
// rounding of sharing a step's length out stroke by stroke.
double drawnOf(const StrokeArt::Stroke& s, double budget) {
  return budget >= s.length * (1 - 1e-12) ? s.length : budget;
}
}  // namespace

StrokeArt::StrokeArt(std::vector<Step> steps) : steps_(std::move(steps)), key_(nextKey()) {
  double along = 0;
  for (auto& step : steps_) {
    step.length = 0;
    step.start = along;
    for (auto& s : step.strokes) {
      s.length = 0;
      s.start = along + step.length;
      s.bounds = {};
      for (const auto& line : s.lines) {
        for (size_t i = 1; i < line.size(); ++i) s.length += segmentLength(line[i - 1], line[i]);
        for (const auto& p : line) s.bounds = s.bounds.united({p.x - s.width, p.y - s.width, 2 * s.width, 2 * s.width});
      }
      bounds_ = bounds_.united(s.bounds);
      step.length += s.length;
    }
    along += step.length;
  }
  remember();
}

void StrokeArt::remember() {
  history_[nextShown_] = {key_, drawnLength(full_, fraction_)};
  nextShown_ = (nextShown_ + 1) % kHistory;
}

void StrokeArt::setProgress(int fullSteps, double fraction) {
  fullSteps = std::clamp(fullSteps, 0, stepCount());
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fullSteps == stepCount()) fraction = 0;
  if (fullSteps == full_ && fraction == fraction_) return;
  full_ = fullSteps;
  fraction_ = fraction;
  key_ = nextKey();
  remember();
  invalidateContent();
}

double StrokeArt::drawnLength(int fullSteps, double fraction) const {
  if (fullSteps >= stepCount()) return steps_.empty() ? 0 : steps_.back().start + steps_.back().length;
  return steps_[fullSteps].start + steps_[fullSteps].length * fraction;
}

Rect StrokeArt::changeBetween(double from, double to) const {
  // drawContent shares a step's length out stroke by stroke, which may round a little
  // differently from these sums: the span is widened by far more than that.
  double slack = 1e-9 * (1 + drawnLength(stepCount(), 0));
  double lo = std::min(from, to) - slack, hi = std::max(from, to) + slack;
  Rect changed;
  for (const auto& step : steps_) {
    if (step.start > hi) break;
    if (step.start + step.length < lo) continue;
    for (const auto& s : step.strokes) {
      if (s.start > hi) break;
      if (s.start + s.length < lo) continue;
      double along = s.start, half = s.width / 2, top = 0, bottom = 0;
      bool touched = false;
      for (const auto& line : s.lines) {
        for (size_t i = 1; i < line.size(); ++i) {
          double seg = segmentLength(line[i - 1], line[i]);
          if (along <= hi && along + seg >= lo) {
            double y0 = std::min(line[i - 1].y, line[i].y) - half, y1 = std::max(line[i - 1].y, line[i].y) + half;
            top = touched ? std::min(top, y0) : y0;
            bottom = touched ? std::max(bottom, y1) : y1;
            touched = true;
          }
          along += seg;
        }
      }
      // The rows the new or lost pieces cross, across the whole stroke: how cairo smooths a row
      // of a stroke depends on every edge of the stroke in that row, so a new piece may shift
      // the smoothing of that row's other pixels of the stroke by one step.
      if (touched) changed = changed.united({s.bounds.x, top, s.bounds.width, bottom - top});
    }
  }
  return changed;
}

std::optional<Rect> StrokeArt::contentChangeSince(std::uint64_t key) const {
  if (key == key_) return Rect{};
  for (const Shown& shown : history_)
    if (shown.key == key) return changeBetween(shown.length, drawnLength(full_, fraction_));
  return std::nullopt;
}

void StrokeArt::drawStroke(cairo_t* cr, const Stroke& s, double upTo) {
  if (upTo <= 0) return;
  cairo_new_path(cr);
  double left = upTo;
  for (const auto& line : s.lines) {
    if (line.empty() || left <= 0) break;
    cairo_move_to(cr, line[0].x, line[0].y);
    for (size_t i = 1; i < line.size() && left > 0; ++i) {
      double seg = segmentLength(line[i - 1], line[i]);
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

int StrokeArt::wholeStrokes() const {
  int whole = 0;
  for (int i = 0; i < stepCount() && i <= full_; ++i) {
    const Step& step = steps_[i];
    double budget = i < full_ ? step.length : step.length * fraction_;
    for (const auto& s : step.strokes) {
      if (budget <= 0 || drawnOf(s, budget) < s.length) return whole;
      ++whole;
      budget -= s.length;
    }
  }
  return whole;
}

RasterStore::Raster* StrokeArt::keptStrokes(const cairo_matrix_t& m, int count) const {
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return nullptr;
  // The pixel grid the strokes fall on: the scale and the sub-pixel part of the translation.
  const double fx = m.x0 - std::floor(m.x0), fy = m.y0 - std::floor(m.y0);
  std::shared_ptr<RasterStore::Raster> raster = kept_.raster.lock();
  const bool sameGrid = raster && kept_.sx == m.xx && kept_.sy == m.yy && kept_.fracX == fx && kept_.fracY == fy;
  RasterStore& store = RasterStore::instance();
  if (!sameGrid || kept_.version > static_cast<std::uint64_t>(count)) {
    raster.reset();
    kept_.clear();
    const double x0 = std::floor(bounds_.x * m.xx + fx), y0 = std::floor(bounds_.y * m.yy + fy);
    const int w = static_cast<int>(std::ceil(bounds_.right() * m.xx + fx) - x0);
    const int h = static_cast<int>(std::ceil(bounds_.bottom() * m.yy + fy) - y0);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    raster = store.adopt(cairo::makeImage(w, h), x0, y0);
    kept_.raster = raster;
    kept_.sx = m.xx;
    kept_.sy = m.yy;
    kept_.fracX = fx;
    kept_.fracY = fy;
  }
  if (kept_.version < static_cast<std::uint64_t>(count)) {
    // The strokes it lacks, whole, in order, as the drawing itself strokes them.
    cairo::ContextPtr kc = cairo::makeContext(raster->surface.get());
    cairo_translate(kc.get(), fx - raster->originX, fy - raster->originY);
    cairo_scale(kc.get(), m.xx, m.yy);
    int index = 0;
    for (const auto& step : steps_)
      for (const auto& s : step.strokes) {
        if (index >= count) break;
        if (index++ >= static_cast<int>(kept_.version)) drawStroke(kc.get(), s, s.length);
      }
    cairo_surface_flush(raster->surface.get());
    kept_.version = static_cast<std::uint64_t>(count);
  }
  store.use(*raster);
  return raster.get();
}

void StrokeArt::drawContent(cairo_t* cr) const {
  int skip = 0;  // strokes that come from the kept raster
  if (const int whole = wholeStrokes(); whole > 0) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (RasterStore::Raster* kept = keptStrokes(m, whole)) {
      // Whole pixels apart from the target's grid: copied as they are.
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, kept->surface.get(), std::floor(m.x0) + kept->originX,
                               std::floor(m.y0) + kept->originY);
      cairo_paint(cr);
      cairo_restore(cr);
      skip = whole;
    }
  }
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  const Rect clip{x1, y1, x2 - x1, y2 - y1};
  int index = 0;
  for (int i = 0; i < stepCount() && i <= full_; ++i) {
    const Step& step = steps_[i];
    double budget = i < full_ ? step.length : step.length * fraction_;
    for (const auto& s : step.strokes) {
      if (budget <= 0) break;
      if (index++ >= skip && !s.bounds.intersected(clip).empty()) drawStroke(cr, s, drawnOf(s, budget));
      budget -= s.length;
    }
  }
}
