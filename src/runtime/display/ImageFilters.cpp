#include "runtime/display/ImageFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace imagefilters {
namespace {

inline std::uint8_t clamp255(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// One pass of a box blur along rows (horizontal) or columns, over all four channels.
void blurLine(std::uint32_t* data, int count, int stride, int radius, std::vector<std::uint32_t>& tmp) {
  if (radius <= 0 || count <= 0) return;
  tmp.resize(count);
  for (int i = 0; i < count; ++i) tmp[i] = data[i * stride];
  int window = 2 * radius + 1;
  std::uint32_t sum[4] = {0, 0, 0, 0};
  auto add = [&](int i, int sign) {
    if (i < 0 || i >= count) return;
    std::uint32_t p = tmp[i];
    for (int c = 0; c < 4; ++c) sum[c] += sign * ((p >> (c * 8)) & 0xFF);
  };
  for (int i = -radius; i <= radius; ++i) add(i, 1);
  for (int i = 0; i < count; ++i) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>(sum[c] / window) << (c * 8);
    data[i * stride] = out;
    add(i - radius, -1);
    add(i + radius + 1, 1);
  }
}

void tintAlpha(cairo_surface_t* s, unsigned rgb, double alpha, double strength) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = px[y * stride + x];
      double a = std::min(1.0, ((p >> 24) & 0xFF) / 255.0 * strength) * alpha;
      p = (static_cast<std::uint32_t>(clamp255(a * 255)) << 24) | (static_cast<std::uint32_t>(clamp255(r * a * 255)) << 16) |
          (static_cast<std::uint32_t>(clamp255(g * a * 255)) << 8) | clamp255(b * a * 255);
    }
  cairo_surface_mark_dirty(s);
}

cairo_surface_t* copyOf(cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(c);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return c;
}

// Glow and shadow: a blurred, tinted copy of the alpha put under (or inside) the picture.
void glowLike(cairo_surface_t* s, unsigned color, double alpha, double bx, double by, double strength, int quality,
              bool inner, bool knockout, double dx, double dy, double scale) {
  cairo_surface_t* glow = copyOf(s);
  if (inner) {
    // The inner glow comes from the inverted alpha.
    cairo_surface_flush(glow);
    int w = cairo_image_surface_get_width(glow), h = cairo_image_surface_get_height(glow);
    int stride = cairo_image_surface_get_stride(glow) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(glow));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t a = 255 - ((px[y * stride + x] >> 24) & 0xFF);
        px[y * stride + x] = (a << 24) | (a << 16) | (a << 8) | a;
      }
    cairo_surface_mark_dirty(glow);
  }
  boxBlur(glow, bx * scale / 2, by * scale / 2, std::max(1, quality));
  tintAlpha(glow, color, alpha, strength);
  cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                       cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(result);
  if (inner) {
    if (!knockout) {
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
    }
    cairo_set_source_surface(cr, glow, dx, dy);
    cairo_set_operator(cr, knockout ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_ATOP);
    cairo_mask_surface(cr, s, 0, 0);
    cairo_paint(cr);
  } else {
    cairo_set_source_surface(cr, glow, dx, dy);
    cairo_paint(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, knockout ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, result, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(result);
  cairo_surface_destroy(glow);
}

}  // namespace

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = px[y * stride + x];
      double a = (p >> 24) & 0xFF;
      if (a == 0 && ct.alphaOffset <= 0) continue;
      double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a > 0) { r = r * 255 / a; g = g * 255 / a; b = b * 255 / a; }
      double na = std::clamp(a * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0);
      double nr = std::clamp(r * ct.redMultiplier + ct.redOffset, 0.0, 255.0);
      double ng = std::clamp(g * ct.greenMultiplier + ct.greenOffset, 0.0, 255.0);
      double nb = std::clamp(b * ct.blueMultiplier + ct.blueOffset, 0.0, 255.0);
      double f = na / 255.0;
      p = (static_cast<std::uint32_t>(clamp255(na)) << 24) | (static_cast<std::uint32_t>(clamp255(nr * f)) << 16) |
          (static_cast<std::uint32_t>(clamp255(ng * f)) << 8) | clamp255(nb * f);
    }
  cairo_surface_mark_dirty(s);
}

void boxBlur(cairo_surface_t* s, double radiusX, double radiusY, int passes) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  int rx = static_cast<int>(std::lround(radiusX)), ry = static_cast<int>(std::lround(radiusY));
  std::vector<std::uint32_t> tmp;
  for (int pass = 0; pass < std::max(1, passes); ++pass) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) blurLine(px + y * stride, w, 1, rx, tmp);
    if (ry > 0)
      for (int x = 0; x < w; ++x) blurLine(px + x, h, stride, ry, tmp);
  }
  cairo_surface_mark_dirty(s);
}

double margin(const Filter& f, double scale) {
  return std::visit(
      [&](const auto& flt) -> double {
        using T = std::decay_t<decltype(flt)>;
        double m = (std::max(flt.blurX, flt.blurY) / 2 * std::max(1, flt.quality) + 2) * scale;
        if constexpr (std::is_same_v<T, DropShadowFilter>) m += flt.distance * scale;
        return m;
      },
      f);
}

void apply(cairo_surface_t* s, const Filter& f, double scale) {
  if (const auto* b = std::get_if<BlurFilter>(&f)) {
    boxBlur(s, b->blurX * scale / 2, b->blurY * scale / 2, b->quality);
  } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
    glowLike(s, g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, g->inner, g->knockout, 0, 0, scale);
  } else if (const auto* d = std::get_if<DropShadowFilter>(&f)) {
    double rad = d->angle * M_PI / 180;
    glowLike(s, d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, false, false,
             std::cos(rad) * d->distance * scale, std::sin(rad) * d->distance * scale, scale);
  }
}

}  // namespace imagefilters
