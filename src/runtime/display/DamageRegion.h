// DamageRegion: the parts of a frame that changed since it was last shown, as whole-pixel
// rectangles for the backend to upload. Rectangles that overlap are merged into their common box,
// so no two in the list overlap; past a handful the list collapses into one box, since many small
// uploads cost more than one that takes a little too much.
#pragma once

#include <vector>

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool overlaps(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  PixelRect united(const PixelRect& o) const;
  PixelRect intersected(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

class DamageRegion {
 public:
  static constexpr std::size_t kMaxRects = 16;

  // Adds `r` cut to `clip`, merging it with every rectangle it overlaps.
  void add(PixelRect r, const PixelRect& clip);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }
  // The box around every rectangle.
  PixelRect bounds() const;

 private:
  std::vector<PixelRect> rects_;
};
