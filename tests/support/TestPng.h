// The bytes of a PNG picture made on the spot, for tests that serve pictures: `width` × `height`,
// filled with `argb` (0xAARRGGBB) and crossed by a lighter band, so a stretched copy still shows
// which picture it is.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "runtime/display/CairoHandles.h"

inline std::string testPng(int width, int height, std::uint32_t argb) {
  cairo::SurfacePtr surface = cairo::makeImage(width, height);
  {
    cairo::ContextPtr cr = cairo::makeContext(surface.get());
    auto channel = [&](int shift) { return ((argb >> shift) & 0xff) / 255.0; };
    cairo_set_source_rgba(cr.get(), channel(16), channel(8), channel(0), channel(24));
    cairo_paint(cr.get());
    cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.55);
    cairo_rectangle(cr.get(), width * 0.1, height * 0.35, width * 0.8, height * 0.3);
    cairo_fill(cr.get());
  }
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}
