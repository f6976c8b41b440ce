/*
 * Lays the banner out as vector drawing and text, then rasterises it into one bitmap, the only
 * child on display. Both a new text and a new style pass through `setText`, which measures, cuts,
 * places and renders.
 */
#include "game/tools/Info.h"

#include <cmath>

#include "game/Settings.h"
#include "game/TextImage.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"

namespace {
constexpr double kRender = 1.5;
}

Info::Info(const Vexilune& sp) {
  double w = sp.width();
  data_ = std::make_shared<BitmapData>(static_cast<int>(w * kRender), static_cast<int>(99 * kRender), true, 0);
  bitmap_ = make<Bitmap>(data_, true);
  bitmap_->setScale(1 / kRender);
  addChild(bitmap_);
  drawing_->addChild(box_);
  drawing_->addChild(field_);
  refresh();
}

// Runs `setText` again with the kept text, since a new font or size changes both the cut and the
// box. From the constructor that text is empty, so the banner starts hidden.
void Info::refresh() {
  auto style = ThemeInstance::infoMessyFor(ThemeInstance::oldScreen);
  format_.font = style.font;
  format_.size = style.size;
  format_.color = style.textColor;
  format_.letterSpacing = 0.8;
  anchorX_ = style.x;
  anchorY_ = style.y;
  boxColor_ = style.boxColor;
  setText(text_);
}

void Info::setText(const Text& s) {
  // The full text is kept, not the cut one, so a later `refresh` can cut it afresh.
  text_ = s;
  if (s.empty()) {
    setVisible(false);
    return;
  }
  double fh = 1.7 * format_.size;
  // Wide enough that the field's own width does not limit the measuring; it is narrowed to the
  // text below.
  field_->setWidth(2000);
  field_->setHeight(fh);
  field_->setTextFormat(format_);
  Text working = s;
  field_->setText(working);
  auto last = TextImage::lastBox(*field_);
  // Too wide: cut one character at a time and show the rest with "...".
  while (last && last->x >= 610 && !working.empty()) {
    working.pop_back();
    field_->setText(working + u"...");
    last = TextImage::lastBox(*field_);
  }
  if (!last) {
    setVisible(false);
    return;
  }
  setVisible(true);
  double fw = last->right() + 5;
  field_->setWidth(fw);
  field_->setPosition(anchorX_ - fw / 2, anchorY_ - fh);
  box_->clear();
  box_->beginFill(boxColor_, 0.9);
  box_->drawRoundRect(field_->x() - 8, field_->y() - 6, fw + 12, fh + 7, 10, 10);
  box_->endFill();
  render();
}

void Info::render() {
  // Cleared to transparent first, or the previous banner would show through.
  data_->fillRect(data_->rect(), 0);
  // The drawing lands 4 px right of the anchor.
  data_->draw(*drawing_, Matrix::scaling(kRender, kRender) * Matrix::translation(4, 0), nullptr, true, "best");
}
