/*
 * Cross-switches two artwork layers, pressed and unpressed, from pointer contact and from the
 * on/off state. Contact shows the pressed look for a moment, while on_ makes it last.
 */
#include "game/DefaultButtonStat.h"

#include "runtime/display/Stage.h"

bool DefaultButtonStat::behold = false;

void DefaultButtonStat::artReady() {
  pressed_ = getChildByName("pressed_mc");
  unpressed_ = getChildByName("unpressed_mc");
  if (pressed_) pressed_->setAlpha(0);
  setMouseChildren(false);
  auto contact = [this](Event&) {
    // Only contact is held back by behold; a click still toggles the state and its look.
    if (!behold) showPressed(true);
  };
  auto release = [this](Event&) {
    // While on, leaving or releasing must not clear the pressed look.
    if (!on_) showPressed(false);
  };
  on(events::kPointerOver, contact);
  on(events::kPointerDown, contact);
  on(events::kPointerOut, release);
  on(events::kAddedToStage, [this, release](Event&) {
    if (stage()) stageUp_ = stage()->subscribe(events::kPointerUp, release);
  });
  on(events::kRemovedFromStage, [this](Event&) { stageUp_.reset(); });
  on(events::kClick, [this](Event&) {
    // Sent before the switch, so isActive() in a listener gives the state before the click.
    dispatch("interaction");
    if (on_) deactivate();
    else activate();
  });
}

void DefaultButtonStat::showPressed(bool pressed) {
  if (pressed_) pressed_->setAlpha(pressed ? 1 : 0);
  if (unpressed_) unpressed_->setAlpha(pressed ? 0 : 1);
}

void DefaultButtonStat::activate() {
  on_ = true;
  showPressed(true);
}

void DefaultButtonStat::deactivate() {
  on_ = false;
  showPressed(false);
}

void DefaultButtonStat::hide() {
  if (tween_) tween_->stop();
  tween_ = Tween::fade(shared_from_this(), 0, 0.3, true);
}
