// BannerPicture: turns the bytes of an advert's picture into a bitmap of the banner's size. Only
// PNG is read (cairo's reader); the size in the file's header is checked before anything is
// decoded, so a picture taller than the banner allows, or of an absurd width, is refused without
// its pixels ever being made. The picture is stretched with smoothing to the banner size.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/display/BitmapData.h"

class BannerPicture {
 public:
  static constexpr int kMaxHeight = 120;
  static constexpr int kMaxWidth = 4096;

  // The picture stretched to `width` × `height`, or nullptr for bytes that are not an
  // acceptable PNG.
  static std::shared_ptr<BitmapData> decode(std::string_view bytes, int width, int height);
};
