// TextImage: the play field's way of showing a letter, number or name — the text laid out in a
// one-line field of an embedded font and drawn into a transparent bitmap as wide as the last
// character's right edge + 10 px and as tall as that character's box + 5 px. A text without a
// measurable character gives no image (the caller shows nothing).
#pragma once

#include <memory>
#include <optional>

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/text/Text.h"

class TextImage {
 public:
  struct Style {
    std::string font;
    double size;
    unsigned color;
    double fieldWidth;
    double fieldHeight;
  };
  // The bitmap, or null when no character has a box.
  static std::shared_ptr<BitmapData> make(const Text& text, const Style& style);
  // The box of the last measurable character of a laid-out field.
  static std::optional<Rect> lastBox(const TextField& field);
};
