/*
 * Drives the pressed and normal layers from pointer events and reports a click on an enabled
 * button as "interaction". Blinking is a chain of tweens on counter_: the end of each calls
 * blinkPhase, which flips the pressed layer and starts the next. Pressing, releasing, enabling and
 * disabling all go through stopBlink, so they cut the chain short.
 */
#include "game/menuRow/MenuButton.h"

#include "game/ThemeInstance.h"
#include "game/VexiluneMain.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

int MenuButton::languageFrame(const std::string& code) {
  if (code == "de") return 2;
  if (code == "es") return 3;
  if (code == "fr") return 4;
  if (code == "it") return 5;
  return 1;
}

MenuButton::MenuButton(const std::string& symbol, const std::string& labelName) {
  // Has to come first: the lookups below find only children that populate has added.
  ArtLibrary::instance().populate(*this, symbol);
  pressed_ = getChildByName("pressed_mc");
  border_ = getChildByName("border_mc");
  unpressed_ = getChildByName("unpressed_mc");
  label_ = child<Clip>(labelName);
  if (pressed_) pressed_->setAlpha(0);
  // The tall and the 1066 screens shift the frame of the buttons a little.
  double shift = !ThemeInstance::oldScreen ? 7 : VexiluneMain::isIPHONE5 ? -5 : 0;
  for (auto& part : {border_, pressed_})
    if (part) part->setY(part->y() + shift);
  setMouseChildren(false);
  on(events::kPointerDown, [this](Event&) { down(); });
  on(events::kPointerOut, [this](Event&) { release(); });
  on(events::kClick, [this](Event&) {
    if (disabled_) return;
    // The layers are back to normal before listeners run, as a listener may change this button;
    // the hint button's own one disables it.
    release();
    dispatch("interaction");
  });
  on(events::kAddedToStage, [this](Event&) {
    // The pointer may be let go away from the button, so the release is heard on the stage. The
    // subscription is held only while the button is on stage.
    if (stage()) stageUp_ = stage()->subscribe(events::kPointerUp, [this](Event&) { release(); });
  });
  on(events::kRemovedFromStage, [this](Event&) { stageUp_.reset(); });
}

void MenuButton::setLanguage(const std::string& code) {
  if (label_) label_->gotoAndStop(languageFrame(code));
}

void MenuButton::stopBlink() {
  blinking_ = false;
  if (blink_) blink_->stop();
  blink_.reset();
}

void MenuButton::down() {
  if (disabled_) return;
  stopBlink();
  if (unpressed_) unpressed_->setVisible(false);
  // Tested before the pressed layer is shown, so the click sounds only if that layer was hidden.
  if (!pressedShown()) click_.playSound();
  if (pressed_) pressed_->setAlpha(1);
}

void MenuButton::release() {
  stopBlink();
  if (pressed_) pressed_->setAlpha(0);
  if (unpressed_) unpressed_->setVisible(true);
}

// Started by attention with the layer shown and counter_ running from 0 to 1. At 1 and 3 the layer
// is hidden for a step of 1.0, at 2 and 4 shown for a step of 0.5, and at 5 the blinking ends:
// three flashes in all.
void MenuButton::blinkPhase() {
  // A finish that arrives after stopBlink starts nothing.
  if (!blinking_) return;
  if (counter_ > 4) {
    if (pressed_) pressed_->setAlpha(0);
    stopBlink();
    return;
  }
  bool nowShown = !pressedShown();
  if (pressed_) pressed_->setAlpha(nowShown ? 1 : 0);
  double from = counter_;
  // The tween gets a weak pointer and so does not keep the button alive. shared_from_this needs
  // the button to be owned by a shared_ptr, so this cannot run from the constructor.
  std::weak_ptr<Clip> self = std::static_pointer_cast<Clip>(shared_from_this());
  blink_ = Tween::start(
      self, this, "blink", [this](double v) { counter_ = v; }, from, from + 1, nowShown ? 0.5 : 1.0);
  blink_->once("motionFinish", [this](Event&) { blinkPhase(); });
}

void MenuButton::attention() {
  stopBlink();
  counter_ = 0;
  blinking_ = true;
  if (pressed_) pressed_->setAlpha(1);
  std::weak_ptr<Clip> self = std::static_pointer_cast<Clip>(shared_from_this());
  blink_ = Tween::start(
      self, this, "blink", [this](double v) { counter_ = v; }, 0, 1, 0.5);
  blink_->once("motionFinish", [this](Event&) { blinkPhase(); });
}

void MenuButton::disableIt() {
  // Comes before the flag so that no pressed layer or blinking is left on a button that no longer
  // reacts.
  release();
  disabled_ = true;
  if (auto l = getChildByName("hint_mc")) l->setAlpha(0.3);
}

void MenuButton::enableIt() {
  release();
  disabled_ = false;
  if (auto l = getChildByName("hint_mc")) l->setAlpha(1);
}
