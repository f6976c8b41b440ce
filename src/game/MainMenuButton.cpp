#include "game/MainMenuButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/TextField.h"

int MainMenuButton::choosePicture(int labelWidth, const int widths[5]) {
  int best = 1;
  // -1 means nothing has been compared yet. For a label of 225 the goal is 300; of widths 280 and
  // 320, both 20 away, the earlier one stays.
  long bestDist = -1;
  for (int i = 0; i < 5; ++i) {
    long d = std::labs(75L + labelWidth - widths[i]);
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i + 1;
    }
  }
  return best;
}

MainMenuButton::MainMenuButton(const Text& label, unsigned col) : DefaultButton(true) {
  TextField field;
  field.setWidth(700);
  field.setHeight(130);
  text::TextFormat f;
  f.font = "Bearpaw";
  f.size = 110;
  f.color = col;
  f.align = text::Align::Left;
  field.setTextFormat(f);
  field.setText(label);
  // The label ends at the right edge of its last character that has a box. A label without one
  // still makes a working button (empty label), so that the overlay can always be left.
  double right = 0;
  for (int i = field.length() - 1; i >= 0; --i) {
    if (auto box = field.getCharBoundaries(i)) {
      right = box->right();
      break;
    }
  }
  int tw = static_cast<int>(std::ceil(right)) + 10;
  textData_ = std::make_shared<BitmapData>(tw, 130, true, 0);
  textData_->draw(field, Matrix{}, nullptr, true, "best");
  auto textBitmap = make<Bitmap>(textData_, true);

  // The pictures' widths come from their boxes, so only the chosen one is drawn; the pressed
  // look is the same picture under its own alpha.
  ArtLibrary& art = ArtLibrary::instance();
  auto picture = [](int i) { return "mainmenubuttonunpressed" + std::to_string(i); };
  int widths[5];
  for (int i = 0; i < 5; ++i) {
    Rect box = art.symbolBox(picture(i + 1));
    widths[i] = box.empty() ? art.bitmap(picture(i + 1))->width() : std::max(1, static_cast<int>(std::ceil(box.width)));
  }
  chosen_ = choosePicture(tw, widths);
  pictureData_ = art.bitmap(picture(chosen_));
  pressData_ = pictureData_;
  b = make<Bitmap>(pictureData_, true);
  auto pressLayer = make<Sprite>();
  pressLayer->addChild(make<Bitmap>(pressData_, true));
  addChild(b);
  addChild(pressLayer);
  addChild(textBitmap);
  textBitmap->setPosition(6 + pictureData_->width() / 2.0 - tw / 2.0, 33);
  specialConstruct(pressLayer);
}

MainMenuButton::~MainMenuButton() = default;

void MainMenuButton::setButtAlpha(double a) {
  if (b) b->setAlpha(a);
}

void MainMenuButton::dispose() {
  if (textData_) textData_->dispose();
  if (pictureData_) pictureData_->dispose();
  if (pressData_) pressData_->dispose();
  removeChildren();
  // Removes the listeners and stops the fade before the layers they use are let go.
  unwire();
  b.reset();
  press.reset();
}
