// TextField: a leaf that shows one text in a box, laid out in a font role at a size, colour,
// letter spacing and alignment. It answers the box of each character ("not measurable" is an
// answer), which the game uses to size its text images.
//
// An input field is edited by the user: a press on it gives it the keyboard focus (PointerRouter),
// and while it has the focus it shows a caret after its text and takes typed text (the desktop
// backend runs the system's text input only then) and backspace. Typed text is composed (NFC)
// first; then every character of it in turn is kept if the field's character set allows it and the
// field holds fewer than its maximum of characters (code points, whatever their size in UTF-8 or
// UTF-16). Each edit that changes the text sends "change". A text set by the program is shown as
// it is; `accepted()` is what the field would keep of it if it were typed.
#pragma once

#include <memory>
#include <optional>

#include "runtime/display/DisplayObject.h"
#include "runtime/text/CharacterSet.h"
#include "runtime/text/Text.h"
#include "runtime/text/TextFormat.h"

namespace text {
class TextLayout;
}

class TextField : public DisplayObject {
 public:
  TextField();
  ~TextField() override;

  const Text& text() const { return text_; }
  void setText(Text t);
  int length() const { return static_cast<int>(text_.size()); }

  const text::TextFormat& format() const { return format_; }
  // Applies to the whole text, as the game always does.
  void setTextFormat(const text::TextFormat& f);
  void setDefaultTextFormat(const text::TextFormat& f) { setTextFormat(f); }

  // The box (not a scale): setting width or height resizes the field.
  double width() const override { return boxW_ * scaleX(); }
  double height() const override { return boxH_ * scaleY(); }
  void setWidth(double w) override;
  void setHeight(double h) override;
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }

  bool multiline() const { return multiline_; }
  void setMultiline(bool m);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);

  // Input fields.
  bool isInput() const { return input_; }
  void setInput(bool in);
  // The most characters typing leaves in the field; 0: no limit.
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
  // The characters typing may add (controls and line breaks never).
  const text::CharacterSet& allowedChars() const { return allowed_; }
  void setAllowedChars(text::CharacterSet s) { allowed_ = std::move(s); }
  // What typing `typed` after `before` leaves in the field.
  Text typedAfter(const Text& before, const Text& typed) const;
  // What the field keeps of `t` typed into it when empty.
  Text accepted(const Text& t) const { return typedAfter(Text(), t); }
  // Adds typed text as the user's typing does; sends "change" when the text changed.
  void typeText(const Text& typed);
  // Takes the last character away; nothing happens in an empty field.
  void backspace();
  // The field has the keyboard focus (it shows its caret when it is an input field).
  bool hasFocus() const { return focused_; }

  double textWidth() const;
  double textHeight() const;
  // Box of the character at `index` in field coordinates; nullopt: not measurable.
  std::optional<Rect> getCharBoundaries(int index) const;

  Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
  void drawContent(cairo_t* cr) const override;
  bool interactive() const override { return true; }

 private:
  const text::TextLayout& layout() const;
  Text text_;
  text::TextFormat format_;
  double boxW_ = 100, boxH_ = 100;
  // The caret's box in field coordinates: after the last character, the height of a line.
  Rect caretBox() const;
  bool multiline_ = false, wordWrap_ = false, input_ = false, focused_ = false;
  int maxChars_ = 0;
  text::CharacterSet allowed_ = text::CharacterSet::any();
  mutable std::unique_ptr<text::TextLayout> layout_;
};
