/*
 * Turns a click into one "interaction" event and then stays off until init readies the key for the
 * next word. The hint layer is on display only while it pulses: highlight adds it, reset takes it
 * away. setStatuss builds on a freshly initialised key, since it can start the pulse and show the
 * pressed layer but undoes neither.
 */
#include "game/letterSelect/LetterButton.h"

#include "game/Hangman.h"
#include "game/TextImage.h"

void LetterButton::artReady() {
  pressed_ = getChildByName("pressed_mc");
  highlight_ = getChildByName("highlight_mc");
  if (highlight_) removeChild(highlight_);
  setMouseChildren(false);
  on(events::kClick, [this](Event&) { press(); });
}

void LetterButton::init(char16_t letter) {
  letter_ = letter;
  if (highlight_ && colors.size() > 1 && colors[1] >= 0) highlight_->setColorTransform(ColorTransform::tint(colors[1]));
  if (pressed_ && colors.size() > 2 && colors[2] >= 0) pressed_->setColorTransform(ColorTransform::tint(colors[2]));
  if (pressed_) pressed_->setAlpha(0);
  reset();
  enabled_ = true;
  setMouseEnabled(true);
  // The old letter's picture is removed and its pixels disposed of before the new one is made; if
  // none can be made, the key has no picture.
  if (image_) {
    removeChild(image_);
    image_->bitmapData()->dispose();
    image_.reset();
  }
  unsigned color = colors.empty() ? 0xFFFFFF : static_cast<unsigned>(colors[0]);
  if (auto data = TextImage::make(Text(1, letter), {"Eraser", 68, color, 130, 130})) {
    image_ = make<Bitmap>(data, true);
    image_->setPosition(5 - data->width() / 2.0, -38);
    addChildAt(image_, 0);  // beneath the drawn layers
  }
}

// Plays one pass and, when it finishes, starts the opposite one: 0.55 to 1, 1 to 0.55 and so on.
// Each pass begins where the last ended, so the layer does not jump. Comparing with 1.0 exactly
// works because the ends are passed as constants, not computed.
void LetterButton::pulse(double from, double to) {
  if (!highlight_) return;
  pulseTween_ = Tween::start(highlight_, Tween::Prop::Alpha, from, to, 1.0, Ease::Linear);
  pulseTween_->once("motionFinish", [this, to](Event&) {
    if (pulsing_) pulse(to, to == 1.0 ? 0.55 : 1.0);
  });
}

void LetterButton::reset() {
  // Cleared before the tween is stopped, so that a finish event cannot start another pass.
  pulsing_ = false;
  if (pulseTween_) pulseTween_->stop();
  pulseTween_.reset();
  if (highlight_) {
    highlight_->setAlpha(0);
    if (highlight_->parent() == this) removeChild(highlight_);
  }
}

void LetterButton::highlight() {
  // Ends a pulse already running; without this a second call would set two chains going on the
  // same layer.
  reset();
  if (!highlight_) return;
  addChildAt(highlight_, 0);  // the bottom layer, under the letter
  pulsing_ = true;
  pulse(0.55, 1.0);
}

void LetterButton::press() {
  if (!enabled_ || Hangman::stepping) return;
  if (pressed_) pressed_->setAlpha(1);
  // The key is switched off before the event goes out, so listeners already find it used;
  // DashRow::countFaults goes by this flag.
  enabled_ = false;
  setMouseEnabled(false);
  reset();
  dispatch("interaction");
}

storage::Value LetterButton::statuss() const {
  return storage::Value(
      storage::Value::Array{storage::Value(pulsing_), storage::Value(pressedShown()), storage::Value(enabled_)});
}

bool LetterButton::validStatuss(const storage::Value& a) {
  // Anything but an array reads as nulls, which are no Booleans.
  return a.size() == 3 && a.at(0).isBool() && a.at(1).isBool() && a.at(2).isBool();
}

void LetterButton::setStatuss(const storage::Value& a) {
  if (a.at(0).asBool(false)) highlight();
  if (a.at(1).asBool(false) && pressed_) pressed_->setAlpha(1);
  enabled_ = a.at(2).asBool(true);
  setMouseEnabled(enabled_);
}
