#include "ads/BannerPicture.h"

#include <cstdint>
#include <cstring>

#include "runtime/display/CairoHandles.h"

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(b[at])) << 24 | std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16 |
         std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8 | std::uint32_t(static_cast<unsigned char>(b[at + 3]));
}

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

}  // namespace

std::shared_ptr<BitmapData> BannerPicture::decode(std::string_view bytes, int width, int height) {
  // The signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR") return nullptr;
  const std::uint32_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
  if (w == 0 || h == 0 || w > kMaxWidth || h > kMaxHeight) return nullptr;
  Reader reader{bytes};
  cairo::SurfacePtr picture(cairo_image_surface_create_from_png_stream(&Reader::read, &reader));
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const int pw = cairo_image_surface_get_width(picture.get()), ph = cairo_image_surface_get_height(picture.get());
  if (pw <= 0 || ph <= 0 || ph > kMaxHeight) return nullptr;
  auto out = std::make_shared<BitmapData>(width, height);
  if (!out->surface()) return nullptr;
  cairo::ContextPtr cr = cairo::makeContext(out->surface());
  cairo_scale(cr.get(), double(width) / pw, double(height) / ph);
  cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
  cairo_paint(cr.get());
  cr.reset();
  out->touch();
  return out;
}
