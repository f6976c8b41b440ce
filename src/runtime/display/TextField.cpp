/*
 * Holds a text with its format and box, and draws it clipped to that box, with a caret while the
 * field is an input and has focus. Setters that affect the arrangement drop the cached layout, and
 * the next measurement or drawing builds it again. Typing and backspace go through setText and
 * then send "change", so listeners already see the new text; setText alone sends nothing.
 */
#include "runtime/display/TextField.h"

#include <algorithm>

#include "runtime/events/Event.h"
#include "runtime/text/TextLayout.h"

TextField::TextField() {
  on(events::kFocusIn, [this](Event&) {
    focused_ = true;
    if (input_) invalidateContent();
  });
  on(events::kFocusOut, [this](Event&) {
    focused_ = false;
    if (input_) invalidateContent();
  });
}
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

void TextField::setInput(bool in) {
  if (in == input_) return;
  input_ = in;
  if (focused_) invalidateContent();  // the caret comes or goes
}

// The limit counts code points, and 0 or less means none. Refused characters use up no room: "ab"
// with a limit of 4 and digits refused turns typed "c1de" into "abcd". Text already present is
// neither filtered nor cut.
Text TextField::typedAfter(const Text& before, const Text& typed) const {
  std::u32string chars = text::toCodePoints(before);
  for (char32_t c : text::toCodePoints(text::composed(typed))) {
    if (maxChars_ > 0 && static_cast<int>(chars.size()) >= maxChars_) break;
    if (allowed_.contains(c)) chars.push_back(c);
  }
  return text::fromCodePoints(chars);
}

void TextField::typeText(const Text& typed) {
  Text t = typedAfter(text_, typed);
  // Input that was refused entirely sends no "change".
  if (t == text_) return;
  setText(std::move(t));
  dispatch("change");
}

void TextField::backspace() {
  if (text_.empty()) return;
  std::u32string chars = text::toCodePoints(text_);
  chars.pop_back();
  setText(text::fromCodePoints(chars));
  dispatch("change");
}

// The returned reference holds only until a setter drops the layout.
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

Rect TextField::caretBox() const {
  constexpr double kGutter = 2, kCaretWidth = 1.5;
  // A low box shortens the caret: size 20 in a box 20 high gives min(16, 24) = 16. Below 4 high
  // this goes negative, which the return raises to 0.
  const double lineH = std::min(boxH_ - 2 * kGutter, format_.size * 1.2);
  double x = kGutter, y = kGutter, h = lineH;
  if (text_.empty()) {
    if (format_.align == text::Align::Center) x = boxW_ / 2;
    else if (format_.align == text::Align::Right) x = boxW_ - kGutter - kCaretWidth;
  } else if (auto b = layout().charBoundaries(static_cast<int>(text_.size()) - 1)) {
    x = b->x + b->width;
    y = b->y;
    h = b->height;
  } else {
    x = boxW_ - kGutter - kCaretWidth;  // the end of the text lies beyond the field's edge
  }
  // The inner max keeps the upper bound from falling below 0 in a box narrower than the caret,
  // since clamp needs ordered bounds.
  x = std::clamp(x, 0.0, std::max(0.0, boxW_ - kCaretWidth));
  return {x, y, kCaretWidth, std::max(0.0, h)};
}

void TextField::drawContent(cairo_t* cr) const {
  const bool caret = input_ && focused_;
  if (text_.empty() && !caret) return;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxW_, boxH_);
  cairo_clip(cr);
  if (!text_.empty()) layout().draw(cr);
  if (caret) {
    const Rect c = caretBox();
    cairo_set_source_rgb(cr, ((format_.color >> 16) & 0xFF) / 255.0, ((format_.color >> 8) & 0xFF) / 255.0,
                         (format_.color & 0xFF) / 255.0);
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}
