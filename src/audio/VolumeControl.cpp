#include "audio/VolumeControl.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDialog.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

VolumeControl::VolumeControl(bool isMusic) : isMusic_(isMusic) {
  track_ = ArtLibrary::instance().make("audiodialogslideback");
  knob_ = ArtLibrary::instance().make("audiodialogknob");
  knob_->setY(-4);
  addChild(track_);
  addChild(knob_);
  // The track takes no press of its own; the knob's press starts a drag.
  track_->setMouseEnabled(false);
  track_->setMouseChildren(false);
  knob_->setMouseChildren(false);
  knob_->on(events::kPointerDown, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    startDrag({p.stageX, p.stageY});
  });
  on(events::kRemovedFromStage, [this](Event&) { endDrag(); });
  setVolume(0);
}

VolumeControl::~VolumeControl() = default;

double VolumeControl::volumeAt(double knobX) {
  double p = std::clamp((knobX - kLeft) / kSpan, 0.0, 1.0);
  return std::pow(p, kCurve);
}

double VolumeControl::knobXFor(double v) { return std::pow(std::clamp(v, 0.0, 1.0), 1 / kCurve) * kSpan + kLeft; }

void VolumeControl::setVolume(double v) { knob_->setX(knobXFor(v)); }

void VolumeControl::startDrag(Point stagePoint) {
  Stage* s = stage();
  if (!s || dragging_) return;
  dragging_ = true;
  pointer_ = stagePoint;
  startPointer_ = globalToLocal(stagePoint).x;
  startKnob_ = knob_->x();
  stageMove_ = s->subscribe(events::kPointerMove, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    pointer_ = {p.stageX, p.stageY};
  });
  stageUp_ = s->subscribe(events::kPointerUp, [this](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    pointer_ = {p.stageX, p.stageY};
    endDrag();
  });
  frame_ = onEnterFrame([this](Event&) { follow(); });
}

void VolumeControl::follow() {
  // The pointer is taken into the slider's own coordinates each frame, so the knob follows the
  // finger at any scale of the parents (and while they move).
  double x = std::clamp(startKnob_ + globalToLocal(pointer_).x - startPointer_, kLeft, kLeft + kSpan);
  double v = volumeAt(x);
  if (v <= kZeroBand) v = 0;
  if (isMusic_) AudioDialog::followMusicVolume(v);
  else AudioDialog::followSoundVolume(v);
  setVolume(v);
}

void VolumeControl::endDrag() {
  if (!dragging_) return;
  follow();
  dragging_ = false;
  off(frame_);
  frame_ = 0;
  stageMove_.reset();
  stageUp_.reset();
  // A failed flush has been told on standard error; the next change tries again.
  AudioDialog::commitVolumes();
}
