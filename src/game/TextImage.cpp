/*
 * Turns a text into a bitmap by laying it out in a text field, measuring its last character and
 * drawing the field into a bitmap of that size.
 */
#include "game/TextImage.h"

#include <cmath>

std::optional<Rect> TextImage::lastBox(const TextField& field) {
  // Searching from the end skips trailing characters without a box; an empty text never enters the
  // loop.
  for (int i = field.length() - 1; i >= 0; --i)
    if (auto b = field.getCharBoundaries(i)) return b;
  return std::nullopt;
}

std::shared_ptr<BitmapData> TextImage::make(const Text& t, const Style& style) {
  TextField field;
  field.setWidth(style.fieldWidth);
  field.setHeight(style.fieldHeight);
  text::TextFormat f;
  f.font = style.font;
  f.size = style.size;
  f.color = style.color;
  field.setTextFormat(f);
  field.setText(t);
  auto box = lastBox(field);
  if (!box) return nullptr;
  // Rounded up so no pixel column is lost: a right edge of 40.2 gives ceil(50.2) = 51.
  int w = static_cast<int>(std::ceil(box->right() + 10));
  int h = static_cast<int>(std::ceil(box->height + 5));
  auto bd = std::make_shared<BitmapData>(w, h, true, 0);
  bd->draw(field, Matrix{}, nullptr, true, "best");
  return bd;
}
