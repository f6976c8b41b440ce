// BitmapData: a block of pixels (premultiplied ARGB, cairo image surface) the game draws into:
// snapshots of display subtrees, pre-rendered artwork at 1.3–1.5 times size, text images, the
// blurred board. Its size is in pixels. dispose() frees the pixels; a disposed bitmap draws nothing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/display/CairoHandles.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

class DisplayObject;

class BitmapData {
 public:
  // Fill colour as 0xAARRGGBB; an opaque bitmap ignores the alpha of what is drawn into it.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0x00000000);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rect rect() const { return {0, 0, double(width_), double(height_)}; }

  // Draws `source` and its subtree (without the source's own place: `matrix` places it).
  void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
            bool smoothing = true, const std::string& quality = "best");
  void fillRect(const Rect& r, std::uint32_t argb);
  void applyFilter(const Filter& f);
  std::uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB, un-premultiplied
  void dispose();
  bool disposed() const { return surface_ == nullptr; }

  cairo_surface_t* surface() const { return surface_.get(); }  // lent; null once disposed
  std::uint64_t version() const { return version_; }
  void touch();  // after drawing into surface() directly

 private:
  int width_, height_;
  bool transparent_;
  cairo::SurfacePtr surface_;
  std::uint64_t version_ = 1;
};
