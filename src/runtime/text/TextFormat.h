// TextFormat is how a text field sets its text: the font role, size in pixels, colour, letter
// spacing, alignment, weight and the extra space between lines. Plain values, copied freely.
#pragma once

#include <cstdint>
#include <string>

namespace text {

// Where lines sit between the field's gutters. Justify stretches the lines of wrapped
// paragraphs to the full width, except each paragraph's last line, which stays left.
enum class Align { Left, Center, Right, Justify };

struct TextFormat {
  std::string font = "Arial";  // a font role (see FontRoles), not a file or family name
  double size = 12;            // em size in pixels
  uint32_t color = 0x000000;   // 0xRRGGBB
  double letterSpacing = 0;    // pixels added after every character
  Align align = Align::Left;
  bool bold = false;
  double leading = 0;  // pixels added between lines
};

}  // namespace text
