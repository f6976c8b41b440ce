// NumberImage: the number of a read-out drawn as a text image in the "Eraser" face at size 70,
// placed as the read-out's bottom layer centred 5 px right of its origin, top 50 px below it.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"

class NumberImage {
 public:
  // Replaces `image` (if any) in `owner` with the picture of `value` in `color`.
  static void draw(Container& owner, std::shared_ptr<Bitmap>& image, long value, unsigned color);
};
