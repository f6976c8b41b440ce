// TextField: a leaf that shows one text in a box, laid out in a font role at a size, colour,
// letter spacing and alignment. It answers the box of each character ("not measurable" is an
// answer), which the game uses to size its text images. Input fields take typed text while they
// have the keyboard focus.
#pragma once

#include <memory>
#include <optional>

#include "runtime/display/DisplayObject.h"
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
  void setInput(bool in) { input_ = in; }
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n; }
  // Characters an input field accepts; empty: all.
  const Text& restrict() const { return restrict_; }
  void setRestrict(Text r) { restrict_ = std::move(r); }
  // Adds typed text as an input field does (respecting maxChars and restrict); sends "change".
  void typeText(const Text& typed);
  void backspace();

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
  bool multiline_ = false, wordWrap_ = false, input_ = false;
  int maxChars_ = 0;
  Text restrict_;
  mutable std::unique_ptr<text::TextLayout> layout_;
};
