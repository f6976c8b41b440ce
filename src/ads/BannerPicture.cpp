/*
 * Decodes downloaded picture bytes and paints them, stretched, into a new BitmapData. decode asks
 * formatOf for a loader name, feeds the bytes to that gdk-pixbuf loader, converts the resulting
 * pixbuf with toSurface and lets cairo scale it. A failure at one of these steps returns nullptr,
 * and the owning pointers release what was made so far.
 */
#include "ads/BannerPicture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>

#include "runtime/display/CairoHandles.h"

namespace {

struct ObjectUnref {
  void operator()(void* o) const { g_object_unref(o); }
};
struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, ObjectUnref>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// The loader for the picture's format, from its first bytes, when the file also holds the format's
// end mark (loaders take a cut-off file as a picture with its lower part blank); nothing else.
const char* formatOf(std::string_view b) {
  // The end mark is searched for anywhere in the bytes, so data after it does not refuse the
  // picture.
  if (b.starts_with("\x89PNG\r\n\x1a\n") && b.rfind("IEND") != std::string_view::npos) return "png";
  if (b.starts_with("\xff\xd8\xff") && b.rfind("\xff\xd9") != std::string_view::npos) return "jpeg";
  if ((b.starts_with("GIF87a") || b.starts_with("GIF89a")) && b.rfind(';') != std::string_view::npos) return "gif";
  return nullptr;
}

// The pixbuf's pixels (RGB or straight RGBA) as a premultiplied ARGB surface.
cairo::SurfacePtr toSurface(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || (channels != 3 && channels != 4)) return nullptr;
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  cairo::SurfacePtr out = cairo::makeImage(w, h);
  if (cairo_surface_status(out.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(out.get());
  unsigned char* dst = cairo_image_surface_get_data(out.get());
  const int dstStride = cairo_image_surface_get_stride(out.get());
  for (int y = 0; y < h; ++y) {
    // Rows are addressed by stride on both sides, because a row can be padded beyond its w pixels.
    const guchar* s = pixels + std::size_t(y) * stride;
    auto* d = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * dstStride);
    for (int x = 0; x < w; ++x, s += channels) {
      const std::uint32_t a = channels == 4 ? s[3] : 255;
      // Adding 127 rounds to the nearest value: c = 200 with a = 128 gives 25727 / 255 = 100, and
      // a = 0 gives 0.
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      d[x] = a << 24 | pre(s[0]) << 16 | pre(s[1]) << 8 | pre(s[2]);
    }
  }
  // Cairo must be told that its memory was written directly; the flush before the loop is the
  // other half of that rule.
  cairo_surface_mark_dirty(out.get());
  return out;
}

}  // namespace

std::shared_ptr<BitmapData> BannerPicture::decode(std::string_view bytes, int width, int height) {
  const char* format = formatOf(bytes);
  if (!format) return nullptr;
  GError* raw = nullptr;
  LoaderPtr loader(gdk_pixbuf_loader_new_with_type(format, &raw));
  ErrorPtr error(raw);
  if (!loader) return nullptr;
  // Refused as soon as the size is known: the loader is told to make a 1×1 picture instead.
  bool refused = false;
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, int w, int h, gpointer flag) {
                     if (w <= 0 || h <= 0 || w > kMaxWidth || h > kMaxHeight) {
                       *static_cast<bool*>(flag) = true;
                       // The flag is needed as well, because the 1×1 result would otherwise pass
                       // the checks below.
                       gdk_pixbuf_loader_set_size(l, 1, 1);
                     }
                   }),
                   &refused);
  const bool written =
      gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &raw);
  error.reset(raw);
  // GLib wants the error pointer null before a call, so raw is cleared once error owns the old
  // value.
  raw = nullptr;
  // Closing ends the decoding and can itself fail. It runs even after a failed write, since a
  // loader must be closed before its last reference goes.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &raw);
  error.reset(raw);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // lent by the loader
  if (!written || !closed || refused || !pixbuf || gdk_pixbuf_get_height(pixbuf) > kMaxHeight) return nullptr;
  cairo::SurfacePtr picture = toSurface(pixbuf);
  if (!picture) return nullptr;
  const int pw = cairo_image_surface_get_width(picture.get()), ph = cairo_image_surface_get_height(picture.get());
  auto out = std::make_shared<BitmapData>(width, height);
  if (!out->surface()) return nullptr;
  cairo::ContextPtr cr = cairo::makeContext(out->surface());
  // The axes are scaled separately, so proportions may change; a 320×50 picture for a 640×100
  // banner gets 2 and 2.
  cairo_scale(cr.get(), double(width) / pw, double(height) / ph);
  cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
  // PAD repeats the edge pixels; without it, smoothing would mix the border with transparency.
  cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
  cairo_paint(cr.get());
  cr.reset();
  out->touch();
  return out;
}
