/*
 * Keeps a short list of pixel boxes that do not overlap. Each new box is cut to the clip, swallows
 * whatever it overlaps and is then stored; a list grown past its limit becomes one enclosing box.
 */
#include "runtime/display/DamageRegion.h"

#include <algorithm>

PixelRect PixelRect::united(const PixelRect& o) const {
  // An empty box adds nothing, whatever its x and y, so bounds() can start from a default box.
  if (empty()) return o;
  if (o.empty()) return *this;
  int l = std::min(x, o.x), t = std::min(y, o.y);
  return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
  int l = std::max(x, o.x), t = std::max(y, o.y);
  int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

void DamageRegion::add(PixelRect r, const PixelRect& clip) {
  r = r.intersected(clip);
  if (r.empty()) return;
  // A merged box may reach rectangles the first pass did not: merge until nothing overlaps.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end();) {
      if (it->overlaps(r)) {
        r = r.united(*it);
        it = rects_.erase(it);
        merged = true;
      } else {
        ++it;
      }
    }
  }
  rects_.push_back(r);
  // The seventeenth separate box triggers the collapse.
  if (rects_.size() > kMaxRects) {
    PixelRect all = bounds();
    rects_.assign(1, all);
  }
}

PixelRect DamageRegion::bounds() const {
  PixelRect all;
  for (const auto& r : rects_) all = all.united(r);
  return all;
}
