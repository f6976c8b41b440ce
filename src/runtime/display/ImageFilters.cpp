/*
 * Filters and recolours cairo image surfaces in place, reading each pixel as 32-bit premultiplied
 * ARGB. apply() picks the routine for a filter: a blur runs directly on the picture, while a glow
 * or shadow blurs and tints a copy, composes it with the picture and writes the result back. Sizes
 * in a filter are multiplied by the scale to become pixels, and margin() estimates the room the
 * effect needs around the picture. Direct pixel access sits between a flush and a mark_dirty, so
 * that cairo's own drawing and these writes see each other.
 */
#include "runtime/display/ImageFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/display/CairoHandles.h"

namespace imagefilters {
namespace {

// Adding 0.5 after the clamp rounds to nearest without wrapping: 255 becomes 255.5 and is cut back
// to 255.
inline std::uint8_t clamp255(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

void tintAlpha(cairo_surface_t* s, unsigned rgb, double alpha, double strength) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The stride is in bytes and may exceed the row's width, so rows are stepped by stride / 4
  // pixels, not by w.
  int stride = cairo_image_surface_get_stride(s) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = px[y * stride + x];
      // Strength is capped at full coverage before alpha applies: a source alpha of 102 with
      // strength 3 and alpha 0.5 goes 0.4, 1.2, 1, 0.5 and is stored as 128. Only the source's
      // alpha is read; its colours are dropped.
      double a = std::min(1.0, ((p >> 24) & 0xFF) / 255.0 * strength) * alpha;
      p = (static_cast<std::uint32_t>(clamp255(a * 255)) << 24) |
          (static_cast<std::uint32_t>(clamp255(r * a * 255)) << 16) |
          (static_cast<std::uint32_t>(clamp255(g * a * 255)) << 8) | clamp255(b * a * 255);
    }
  cairo_surface_mark_dirty(s);
}

cairo::SurfacePtr copyOf(cairo_surface_t* s) {
  cairo::SurfacePtr c = cairo::makeImage(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo::ContextPtr cr = cairo::makeContext(c.get());
  cairo_set_source_surface(cr.get(), s, 0, 0);
  // SOURCE copies the pixels as they are, transparency included, instead of blending them.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  return c;
}

// Glow and shadow: a blurred, tinted copy of the alpha put under (or inside) the picture.
void glowLike(cairo_surface_t* s, unsigned color, double alpha, double bx, double by, double strength, int quality,
              bool inner, bool knockout, double dx, double dy, double scale) {
  // The blur and tint overwrite their surface, and the untouched picture is still needed for
  // composing, so they work on a copy.
  cairo::SurfacePtr glowOwner = copyOf(s);
  cairo_surface_t* glow = glowOwner.get();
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
  // The filter's blur is a full width and boxBlur takes a radius, hence the half: blur 6 at scale
  // 2 gives radius 6.
  boxBlur(glow, bx * scale / 2, by * scale / 2, std::max(1, quality));
  tintAlpha(glow, color, alpha, strength);
  cairo::SurfacePtr result = cairo::makeImage(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo::ContextPtr composed = cairo::makeContext(result.get());
  cairo_t* cr = composed.get();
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
    // The glow is already down. OVER puts the picture on top of it; DEST_OUT erases the glow where
    // the picture is opaque and leaves the picture itself out.
    cairo_set_operator(cr, knockout ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
  }
  composed.reset();
  cairo::ContextPtr back = cairo::makeContext(s);
  // SOURCE replaces the old pixels; blending would let the old picture show through translucent
  // parts of the result.
  cairo_set_operator(back.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(back.get(), result.get(), 0, 0);
  cairo_paint(back.get());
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
      // A transparent pixel stays so unless the alpha offset lifts it, and then its colour comes
      // from the colour offsets alone.
      if (a == 0 && ct.alphaOffset <= 0) continue;
      double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The transform is meant for plain colours, so the alpha is divided out first: red 64 at
      // alpha 128 is 127.5. The test keeps a zero alpha from being a divisor.
      if (a > 0) {
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
      }
      double na = std::clamp(a * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0);
      double nr = std::clamp(r * ct.redMultiplier + ct.redOffset, 0.0, 255.0);
      double ng = std::clamp(g * ct.greenMultiplier + ct.greenOffset, 0.0, 255.0);
      double nb = std::clamp(b * ct.blueMultiplier + ct.blueOffset, 0.0, 255.0);
      // Multiplies the colours by the new alpha again. In the example above, halving the alpha to
      // 64 stores red as 127.5 * 64 / 255 = 32.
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
  // Radii become whole pixels, so one below 0.5 leaves its axis unblurred.
  int rx = static_cast<int>(std::lround(radiusX)), ry = static_cast<int>(std::lround(radiusY));
  std::vector<std::uint32_t> tmp;
  std::vector<std::uint32_t> src(static_cast<size_t>(w) * h);
  std::vector<std::uint32_t> sums(static_cast<size_t>(w) * 4);
  // Each pass blurs the result of the one before, so repeated passes spread further and fall off
  // more smoothly. Counts below 1 run once.
  for (int pass = 0; pass < std::max(1, passes); ++pass) {
    if (rx > 0) {
      // Along each row: one running sum per channel over the window.
      const std::uint32_t window = 2 * rx + 1;
      // Fixed-point division by the window. For radius 2 the window is 5 and inv 13108, so five
      // pixels of 255 sum to 1275 and 1275 * 13108 >> 16 is 255. The added 1 keeps full sums from
      // rounding down to 254; for very wide windows it can overshoot, which the cap at 255
      // catches.
      const std::uint32_t inv = (1u << 16) / window + 1;
      tmp.resize(w);
      for (int y = 0; y < h; ++y) {
        std::uint32_t* row = px + y * stride;
        // Writing the row destroys pixels that must later be subtracted from the window, so the
        // sums read this copy.
        std::copy(row, row + w, tmp.begin());
        std::uint32_t acc[4] = {0, 0, 0, 0};
        auto add = [&](int x, std::uint32_t sign) {
          std::uint32_t p = tmp[x];
          acc[0] += sign * (p & 0xFF);
          acc[1] += sign * ((p >> 8) & 0xFF);
          acc[2] += sign * ((p >> 16) & 0xFF);
          acc[3] += sign * (p >> 24);
        };
        // Fills the window for x = 0. Pixels beyond the edge count as zero but the divisor stays
        // the full window, so the picture fades there: a lone 255 at x = 0 with radius 1 becomes
        // 85.
        for (int x = 0; x <= std::min(rx, w - 1); ++x) add(x, 1);
        for (int x = 0; x < w; ++x) {
          auto ch = [&](int c) { return std::min<std::uint32_t>(255, (acc[c] * inv) >> 16); };
          row[x] = ch(0) | (ch(1) << 8) | (ch(2) << 16) | (ch(3) << 24);
          // Slides the window to x + 1. The sign of -1 is unsigned and wraps, which subtracts
          // correctly because the pixel was added earlier.
          if (x - rx >= 0) add(x - rx, static_cast<std::uint32_t>(-1));
          if (x + rx + 1 < w) add(x + rx + 1, 1);
        }
      }
    }
    if (ry <= 0) continue;
    // Down the columns, a row at a time: one running sum per column and channel.
    for (int y = 0; y < h; ++y) std::copy(px + y * stride, px + y * stride + w, src.begin() + static_cast<long>(y) * w);
    // The sums carry over from row to row but must start from zero in each pass.
    std::fill(sums.begin(), sums.end(), 0);
    auto addRow = [&](int y, int sign) {
      // Rows outside the picture add nothing, so the calls below can run past both ends.
      if (y < 0 || y >= h) return;
      const std::uint32_t* row = src.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = row[x];
        std::uint32_t* acc = &sums[static_cast<size_t>(x) * 4];
        acc[0] += sign * (p & 0xFF);
        acc[1] += sign * ((p >> 8) & 0xFF);
        acc[2] += sign * ((p >> 16) & 0xFF);
        acc[3] += sign * (p >> 24);
      }
    };
    for (int y = -ry; y <= ry; ++y) addRow(y, 1);
    const std::uint32_t window = 2 * ry + 1;
    const std::uint32_t inv = (1u << 16) / window + 1;  // divide by the window with one multiply
    for (int y = 0; y < h; ++y) {
      std::uint32_t* out = px + y * stride;
      for (int x = 0; x < w; ++x) {
        const std::uint32_t* acc = &sums[static_cast<size_t>(x) * 4];
        auto ch = [&](int c) { return std::min<std::uint32_t>(255, (acc[c] * inv) >> 16); };
        out[x] = ch(0) | (ch(1) << 8) | (ch(2) << 16) | (ch(3) << 24);
      }
      // Done after the row is written: the sums then cover the window centred on y + 1.
      addRow(y - ry, -1);
      addRow(y + ry + 1, 1);
    }
  }
  cairo_surface_mark_dirty(s);
}

double margin(const Filter& f, double scale) {
  return std::visit(
      [&](const auto& flt) -> double {
        using T = std::decay_t<decltype(flt)>;
        // Each pass spreads by half the larger blur, and 2 units are added as slack: blur 6 with
        // quality 2 at scale 2 gives (3 * 2 + 2) * 2 = 16 pixels.
        double m = (std::max(flt.blurX, flt.blurY) / 2 * std::max(1, flt.quality) + 2) * scale;
        // The whole distance is added whatever the angle, so one margin serves all four sides.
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
    // With y pointing down, angle 0 throws the shadow right and 90 throws it down; 45 at distance
    // 4 and scale 1 moves it about 2.83 pixels each way.
    double rad = d->angle * M_PI / 180;
    glowLike(s, d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, false, false,
             std::cos(rad) * d->distance * scale, std::sin(rad) * d->distance * scale, scale);
  }
}

}  // namespace imagefilters
