// BannerPicture: turns the bytes of an advert's picture into a bitmap of the banner's size. PNG,
// JPEG and GIF (its first frame) are read with gdk-pixbuf, each by its own loader picked from the
// file's signature, so no other format's loader ever sees ad bytes. The size is checked as soon as
// the loader knows it: a picture taller than the banner allows, or of an absurd width, is refused
// and its pixels are never made at full size. The picture is stretched with smoothing.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/display/BitmapData.h"

class BannerPicture {
 public:
  static constexpr int kMaxHeight = 120;
  static constexpr int kMaxWidth = 4096;

  // The picture stretched to `width` × `height`, or nullptr for bytes that are not an
  // acceptable picture.
  static std::shared_ptr<BitmapData> decode(std::string_view bytes, int width, int height);
};
