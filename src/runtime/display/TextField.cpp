/*
 * Holds a text field's content and box, and builds its layout only when something needs it. Each
 * setter that changes what is shown drops the cached layout and invalidates the content; measuring
 * and drawing then go through layout(), which rebuilds it once. Typing and backspace edit a copy,
 * hand it to setText() and then dispatch "change".
 */
#include "runtime/display/TextField.h"

#include "runtime/text/TextLayout.h"

TextField::TextField() = default;
// Defined here, where TextLayout is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TextField::~TextField() = default;

void TextField::setText(Text t) {
  if (t == text_) return;
  text_ = std::move(t);
  layout_.reset();
  invalidateContent();
}

void TextField::setTextFormat(const text::TextFormat& f) {
  format_ = f;
  layout_.reset();
  invalidateContent();
}

void TextField::setWidth(double w) {
  boxW_ = w < 0 ? 0 : w;
  layout_.reset();
  invalidateContent();
}

void TextField::setHeight(double h) {
  boxH_ = h < 0 ? 0 : h;
  layout_.reset();
  invalidateContent();
}

void TextField::setMultiline(bool m) {
  multiline_ = m;
  layout_.reset();
  invalidateContent();
}

void TextField::setWordWrap(bool w) {
  wordWrap_ = w;
  layout_.reset();
  invalidateContent();
}

void TextField::typeText(const Text& typed) {
  Text t = text_;
  for (char16_t c : typed) {
    if (c < 0x20) continue;
    if (!restrict_.empty() && restrict_.find(c) == Text::npos) continue;
    if (maxChars_ > 0 && static_cast<int>(t.size()) >= maxChars_) break;
    t.push_back(c);
  }
  // When every character was filtered out or the field was full, no "change" is sent.
  if (t == text_) return;
  setText(std::move(t));
  dispatch("change");
}

void TextField::backspace() {
  if (text_.empty()) return;
  Text t = text_;
  t.pop_back();
  // A character outside the BMP takes two UTF-16 units: for D83D DE00 the first pop removes DE00,
  // and this one removes the high half D83D.
  if (!t.empty() && t.back() >= 0xD800 && t.back() <= 0xDBFF) t.pop_back();
  setText(std::move(t));
  dispatch("change");
}

const text::TextLayout& TextField::layout() const {
  if (!layout_) layout_ = std::make_unique<text::TextLayout>(text_, format_, boxW_, boxH_, multiline_, wordWrap_);
  return *layout_;
}

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }

std::optional<Rect> TextField::getCharBoundaries(int index) const {
  auto b = layout().charBoundaries(index);
  if (!b) return std::nullopt;
  return Rect{b->x, b->y, b->width, b->height};
}

void TextField::drawContent(cairo_t* cr) const {
  if (text_.empty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxW_, boxH_);
  cairo_clip(cr);
  layout().draw(cr);
  cairo_restore(cr);
}
