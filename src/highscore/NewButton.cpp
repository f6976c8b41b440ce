/*
 * Follows the pointer with two separate flags: isOver_ records the hold, deactivated_ blocks the
 * press look, the sound and the click. Pointer events lead to over, out and clicked, while
 * activate, deactivate and hide run their fades through fadeTo, which keeps a single tween alive.
 * artReady must have found the layers before a press can show.
 */
#include "highscore/NewButton.h"

#include "audio/AudioDialog.h"
#include "audio/SoundObject.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

NewButton::NewButton() {
  setMouseChildren(false);
  on(events::kPointerDown, [this](Event&) { over(); });
  on(events::kPointerOut, [this](Event&) { out(true); });
  on(events::kClick, [this](Event&) { clicked(); });
  on(events::kAddedToStage, [this](Event& e) {
    if (e.target != this || !stage()) return;
    // The release is heard on the stage because the pointer may be let go away from the button.
    // The subscription lasts only while the button is on the stage.
    stageUp_ = stage()->subscribe(events::kPointerUp, [this](Event&) { out(true); });
  });
  on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target == this) stageUp_.reset();
  });
}

NewButton::~NewButton() {
  if (detw_) detw_->stop();
}

void NewButton::registerArt() {
  ArtLibrary::instance().registerClass("NewButton", [] { return make<NewButton>(); });
}

void NewButton::artReady() {
  press_ = getChildByName("pressed_mc");
  unpress_ = getChildByName("unpressed_mc");
  icon_ = child<Clip>("icon_mc");
  if (press_) press_->setAlpha(0);
  setAlpha(1);
  gotoAndStop(1);
  if (icon_) {
    icon_->gotoAndStop(1);
    if (auto cancel = icon_->frameChild("canc_mc")) cancel->setVisible(false);
  }
}

void NewButton::setConfiguration(bool blue, int symbol, bool gameCenter) {
  if (blue) gotoAndStop(2);
  if (gameCenter) {
    // This look wins over blue when both are set, and it brings its own pressed layer, so press_
    // is pointed at that one.
    gotoAndStop(3);
    if (icon_) icon_->setVisible(false);
    if (auto second = getChildByName("pressed_mc2")) {
      press_ = second;
      press_->setAlpha(0);
    }
    return;
  }
  if (icon_) icon_->gotoAndStop(symbol + 1);
}

void NewButton::over() {
  isOver_ = true;
  if (deactivated_) return;
  // One press sounds once, however many downs come without a release.
  if (press_ && press_->alpha() == 0) AudioDialog::tapSound1().playSound();
  if (unpress_) unpress_->setAlpha(0);
  if (press_) press_->setAlpha(1);
}

void NewButton::out(bool pointer) {
  if (pointer) isOver_ = false;
  if (press_) press_->setAlpha(0);
  if (unpress_) unpress_->setAlpha(1);
}

void NewButton::clicked() {
  if (deactivated_) return;
  // The look is released before listeners run, and isOver_ is left alone because this is not a
  // pointer event.
  out();
  dispatch("interaction");
}

void NewButton::fadeTo(double alpha, bool hideAtEnd) {
  // Two running fades would both write the alpha, so the old one is stopped first.
  if (detw_) detw_->stop();
  detw_ = Tween::fade(self(), alpha, kFadeSeconds, hideAtEnd);
}

void NewButton::deactivate() {
  // Called without the pointer flag so that isOver_ survives; activate needs it to press a button
  // that is still held.
  out();
  deactivated_ = true;
  buttonMode_ = false;
  fadeTo(kDimmed);
}

void NewButton::activate() {
  // Must be cleared before over, which returns early while the button is deactivated.
  deactivated_ = false;
  if (isOver_) over();
  buttonMode_ = true;
  fadeTo(1);
}

void NewButton::hide() { fadeTo(0, true); }
