// Info: the category banner at the top of the play field — the category of the word in a rounded
// box, cut with "..." when it is too wide, rendered once per change into a bitmap at 1.5× and shown
// scaled down.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

class Vexilune;

class Info : public Sprite {
 public:
  explicit Info(const Vexilune& sp);
  void setText(const Text& s);
  void refresh();
  const Text& myText() const { return text_; }
  const Text& shownText() const { return field_->text(); }

 private:
  void render();
  Text text_;
  std::shared_ptr<TextField> field_ = make<TextField>();
  std::shared_ptr<Shape> box_ = make<Shape>();
  std::shared_ptr<Sprite> drawing_ = make<Sprite>();
  std::shared_ptr<BitmapData> data_;
  std::shared_ptr<Bitmap> bitmap_;
  text::TextFormat format_;
  double anchorX_ = 320, anchorY_ = 96;
  unsigned boxColor_ = 0xFFFFFF;
};
