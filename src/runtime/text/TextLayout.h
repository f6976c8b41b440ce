// TextLayout is one laid-out text of a text field: the text, its format and the field's size
// in, line positions, text metrics and per-character boxes out, and drawing of the text under
// any cairo transform. It follows the rules of a classic text field:
//  - a 2 px gutter on every side: left-aligned text starts at (2, 2), and lines align within
//    the field's width less 4; a line wider than that starts at the left gutter whatever the
//    alignment;
//  - the letter spacing is added after every character (every grapheme: a letter and the
//    combining marks on it space as one), the last of a line included;
//  - textWidth() and textHeight() are the size of the laid-out text without the gutters
//    (0 by 0 for an empty text); lines are as tall as the font's ascent plus descent, with the
//    format's leading between them;
//  - line breaks (\n, \r, \r\n, U+2028, U+2029, ...) always start a new line; wordWrap breaks
//    lines at the field's width, inside a word when a word alone is wider;
//  - pairs are not kerned and letters are not joined into ligatures, so each character's box
//    is its own advance.
// Layout is done on the shared context of FontRoles, with hinting off: the positions are the
// same whatever the scale the text is later drawn at. A layout never changes once built;
// copies share the laid-out text.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/Text.h"
#include "runtime/text/TextFormat.h"

typedef struct _PangoLayout PangoLayout;

namespace text {

// A character's box in field coordinates: x is the pen position the character is drawn from,
// width its advance with the letter spacing, y and height the box of its line.
struct CharBox {
  double x, y, width, height;
};

class TextLayout {
 public:
  TextLayout(Text text, TextFormat fmt, double fieldWidth, double fieldHeight, bool multiline = false,
             bool wordWrap = false);

  const Text& text() const { return text_; }
  const TextFormat& format() const { return format_; }
  double fieldWidth() const { return fieldWidth_; }
  double fieldHeight() const { return fieldHeight_; }

  double textWidth() const { return textWidth_; }
  double textHeight() const { return textHeight_; }
  int numLines() const { return static_cast<int>(lines_.size()); }

  // The box of the `index`-th UTF-16 unit (both units of a surrogate pair, and a combining mark
  // with its base letter, answer the box of the whole character). nullopt, "not measurable",
  // for an index out of range, a line break, a character without an advance of its own (its
  // logical rect in the layout is empty: zero-width characters, and the blank a wrapped line
  // breaks at, which Pango gives no width; any other blank has an advance and is measurable),
  // and, in a single-line field, a character that starts at or beyond the field's right edge.
  std::optional<CharBox> charBoundaries(int index) const;

  // Draws the text in the format's colour, in field coordinates under cr's current transform,
  // clipped to the field's box. cr's state is left as it was.
  void draw(cairo_t* cr) const;

 private:
  struct Line {
    int startByte = 0, endByte = 0;  // the line's text in utf8_, without its line break
    int startChar = 0, endChar = 0;  // the same in characters (code points)
    double x = 0;                    // field x where the line's text starts
    double originX = 0;              // field x of the line's drawing origin
    double top = 0, height = 0, baseline = 0;
    int pangoX = 0;  // the line's left in Pango's layout, in Pango units
  };
  const Line* lineOfByte(int byte) const;

  Text text_;
  TextFormat format_;
  double fieldWidth_ = 0, fieldHeight_ = 0;
  bool multiline_ = false;

  std::shared_ptr<PangoLayout> layout_;
  std::string utf8_;
  std::vector<int> unitByte_;  // per UTF-16 unit: byte index of its code point in utf8_
  std::vector<int> unitChar_;  // per UTF-16 unit: index of its code point
  std::vector<Line> lines_;
  double textWidth_ = 0, textHeight_ = 0;
  int spacing_ = 0;      // letter spacing in Pango units
  int spaceBefore_ = 0;  // the part of it Pango puts before a character that does not start a line
};

}  // namespace text
