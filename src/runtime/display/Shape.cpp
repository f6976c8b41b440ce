/*
 * Records vector figures in a list and replays it through cairo in order, so later figures paint
 * over earlier ones. The fill and line settings are pen state that each figure copies when it
 * starts, so changing them later leaves recorded figures alone. Bounds and drawing read the same
 * list; adding a shape or a line segment invalidates the content.
 */
#include "runtime/display/Shape.h"

#include <cmath>

namespace {
void setRgba(cairo_t* cr, unsigned rgb, double a) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}
}  // namespace

// Colours are kept, but with filling off and a negative line width new figures paint nothing until
// beginFill or lineStyle is called.
void Shape::clear() {
  figures_.clear();
  filling_ = false;
  lineWidth_ = -1;
  invalidateContent();
}

void Shape::beginFill(unsigned rgb, double alpha) {
  filling_ = true;
  fillColor_ = rgb;
  fillAlpha_ = alpha;
}

void Shape::endFill() { filling_ = false; }

void Shape::lineStyle(double thickness, unsigned rgb, double alpha) {
  lineWidth_ = thickness;
  lineColor_ = rgb;
  lineAlpha_ = alpha;
}

Shape::Figure Shape::current(Kind k) const {
  Figure f{};
  f.kind = k;
  f.fill = filling_;
  f.fillColor = fillColor_;
  f.fillAlpha = fillAlpha_;
  f.lineWidth = lineWidth_;
  f.lineColor = lineColor_;
  f.lineAlpha = lineAlpha_;
  return f;
}

void Shape::drawRect(double x, double y, double w, double h) {
  Figure f = current(Kind::Rect);
  f.x = x;
  f.y = y;
  f.w = w;
  f.h = h;
  figures_.push_back(f);
  invalidateContent();
}

void Shape::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  Figure f = current(Kind::RoundRect);
  f.x = x;
  f.y = y;
  f.w = w;
  f.h = h;
  // A negative eh means ew serves for both. Half of each side caps the radius so the corner arcs
  // cannot overlap: w 100, h 20, ew 30 gives min(15, 50, 10) = 10.
  f.r = std::min({(eh < 0 ? ew : std::min(ew, eh)) / 2, w / 2, h / 2});
  figures_.push_back(f);
  invalidateContent();
}

void Shape::drawCircle(double x, double y, double r) {
  Figure f = current(Kind::Circle);
  f.x = x - r;
  f.y = y - r;
  f.w = f.h = 2 * r;
  f.r = r;
  figures_.push_back(f);
  invalidateContent();
}

void Shape::moveTo(double x, double y) {
  Figure f = current(Kind::Path);
  f.points.push_back({x, y});
  figures_.push_back(f);
}

void Shape::lineTo(double x, double y) {
  // With no path last in the list, the line starts at (0, 0) under the current settings; otherwise
  // it keeps the style its path began with.
  if (figures_.empty() || figures_.back().kind != Kind::Path) moveTo(0, 0);
  figures_.back().points.push_back({x, y});
  invalidateContent();
}

Rect Shape::contentBounds() const {
  Rect r;
  for (const auto& f : figures_) {
    Rect b;
    if (f.kind == Kind::Path) {
      if (f.points.empty()) continue;
      double l = f.points[0].x, t = f.points[0].y, rr = l, bb = t;
      for (auto& p : f.points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
      }
      // The minimum keeps a purely horizontal or vertical line from having a box of zero size.
      b = {l, t, std::max(rr - l, 0.001), std::max(bb - t, 0.001)};
    } else {
      b = {f.x, f.y, f.w, f.h};
    }
    // A stroke straddles its outline, half on each side: a rectangle 10 wide with a line of 4
    // measures 14.
    if (f.lineWidth > 0)
      b = {b.x - f.lineWidth / 2, b.y - f.lineWidth / 2, b.width + f.lineWidth, b.height + f.lineWidth};
    r = r.united(b);
  }
  return r;
}

void Shape::drawContent(cairo_t* cr) const {
  for (const auto& f : figures_) {
    cairo_new_path(cr);
    switch (f.kind) {
      case Kind::Rect:
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        break;
      case Kind::Circle:
        cairo_arc(cr, f.x + f.r, f.y + f.r, f.r, 0, 2 * M_PI);
        break;
      case Kind::RoundRect: {
        double r = f.r;
        cairo_new_sub_path(cr);
        cairo_arc(cr, f.x + f.w - r, f.y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, f.x + f.w - r, f.y + f.h - r, r, 0, M_PI / 2);
        cairo_arc(cr, f.x + r, f.y + f.h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, f.x + r, f.y + r, r, M_PI, 1.5 * M_PI);
        cairo_close_path(cr);
        break;
      }
      case Kind::Path:
        for (size_t i = 0; i < f.points.size(); ++i)
          i == 0 ? cairo_move_to(cr, f.points[i].x, f.points[i].y) : cairo_line_to(cr, f.points[i].x, f.points[i].y);
        break;
    }
    // Paths are only stroked. For the rest, the fill preserves the outline so that the stroke can
    // use it.
    if (f.fill && f.kind != Kind::Path) {
      setRgba(cr, f.fillColor, f.fillAlpha);
      cairo_fill_preserve(cr);
    }
    if (f.lineWidth > 0) {
      setRgba(cr, f.lineColor, f.lineAlpha);
      cairo_set_line_width(cr, f.lineWidth);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
  }
}
