/*
 * Handles press, release, click and fading for buttons whose subclass supplies the pictures. The
 * subclass sets b, then calls specialConstruct() with the pressed layer, which also wires the
 * events; unwire() undoes the wiring and stops the fade.
 */
#include "game/DefaultButton.h"

#include "runtime/display/Stage.h"

DefaultButton::DefaultButton(bool) {}

DefaultButton::~DefaultButton() = default;

void DefaultButton::specialConstruct(std::shared_ptr<DisplayObject> overr) {
  press = std::move(overr);
  if (press) press->setAlpha(0);
  setMouseChildren(false);
  setAlpha(1);
  listeners_.push_back(on(events::kPointerDown, [this](Event&) { pointerDown(); }));
  listeners_.push_back(on(events::kPointerOut, [this](Event&) { release(); }));
  listeners_.push_back(on(events::kClick, [this](Event&) {
    if (deactivated_) return;
    if (press) press->setAlpha(0);
    dispatch("interaction");
  }));
  auto watchStage = [this] {
    if (stage()) stageUp_ = stage()->subscribe(events::kPointerUp, [this](Event&) { release(); });
  };
  listeners_.push_back(on(events::kAddedToStage, [watchStage](Event&) { watchStage(); }));
  listeners_.push_back(on(events::kRemovedFromStage, [this](Event&) { stageUp_.reset(); }));
  // A button already on the stage has missed the added event, so it subscribes here.
  if (stage()) watchStage();
}

void DefaultButton::unwire() {
  for (ListenerId id : listeners_) off(id);
  listeners_.clear();
  stageUp_.reset();
  if (tween_) tween_->stop();
  tween_.reset();
}

void DefaultButton::pointerDown() {
  // Recorded even while deactivated, so that activate() can tell that the pointer is still down.
  held_ = true;
  if (deactivated_ || !press) return;
  // Sounds only when the pressed layer was hidden, so a repeated press event stays silent.
  if (press->alpha() == 0) click_.playSound();
  press->setAlpha(b ? b->alpha() : 1);
}

void DefaultButton::release() {
  held_ = false;
  if (press) press->setAlpha(0);
}

void DefaultButton::fadeTo(double target, bool hideAtEnd) {
  // Stops the running fade so that two tweens never pull at the same alpha.
  if (tween_) tween_->stop();
  tween_ = Tween::fade(shared_from_this(), target, 0.3, hideAtEnd);
}

void DefaultButton::deactivate() {
  if (press) press->setAlpha(0);
  deactivated_ = true;
  fadeTo(0.37, false);
}

void DefaultButton::activate() {
  deactivated_ = false;
  // A pointer still down gets its pressed look now, by running the press again.
  if (held_) {
    bool wasHidden = press && press->alpha() == 0;
    held_ = false;
    pointerDown();
    if (!wasHidden) held_ = true;
  }
  fadeTo(1, false);
}

void DefaultButton::hide() { fadeTo(0, true); }
