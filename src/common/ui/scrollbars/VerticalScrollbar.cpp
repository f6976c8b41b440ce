/*
 * Keeps a scroll position in whole pixels in step with a component. The wheel, track paging and
 * dragging change pos_ and write it to the component; refresh reads position and maximum back,
 * clamps them and hands the new thumb length to sizeThumb, which moves and sizes the thumb and
 * fades the bar in or out. Thumb and grip sit in holder_, so one y moves both. Dragging sets that
 * y directly and derives pos_ from it, the reverse of the other paths.
 */
#include "common/ui/scrollbars/VerticalScrollbar.h"

#include <algorithm>
#include <cmath>

#include "common/ui/ArtPieces.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

namespace {
// A negative maximum counts as 0: position 130 with maximum 100 gives 100, and with maximum -20
// gives 0.
int clampPos(int pos, int max) { return std::max(0, std::min(pos, std::max(max, 0))); }
}  // namespace

VerticalScrollbar::VerticalScrollbar(IScrollBar& textf, double forceHeight) : textf_(textf) {
  ArtLibrary::instance().populate(*this, "VerticalScrollbar");
  // Matches iamshown_ being false at first; sizeThumb makes the bar visible once the thumb is
  // shorter than the track.
  setVisible(false);
  setAlpha(0);
  track_ = artpieces::piece(*this, "_scrollTrack_mc");
  thumb_ = artpieces::piece(*this, "_scrollThumb_mc");
  grip_ = artpieces::piece(*this, "_thumbAddy_mc");
  thumb_->setY(0);
  grip_->setMouseEnabled(false);
  holder_->addChild(thumb_);
  holder_->addChild(grip_);
  addChild(holder_);
  holder_->setX(track_->x() - 1);

  holder_->on(events::kPointerOver, [this](Event&) { setGlow(0.2); });
  holder_->on(events::kPointerOut, [this](Event&) { setGlow(0); });
  cursorUpdate_ = textf_.scrollEvents().subscribe("cursorUpdate", [this](Event&) { refresh(true); });
  cursorUpdateV_ = textf_.scrollEvents().subscribe("cursorUpdateV", [this](Event&) { refresh(true); });
  track_->setY(track_->y() - 1);
  holder_->on(events::kPointerDown, [this](Event& e) { startDrag(static_cast<PointerEvent&>(e)); });
  on(events::kAddedToStage, [this](Event& e) {
    if (e.target != this || !stage()) return;
    // Heard on the stage, because the pointer may be released far from the thumb.
    stageUp_ = stage()->subscribe(events::kPointerUp, [this](Event&) { endDrag(); });
  });
  on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target != this) return;
    endDrag();
    stopPaging();
    stageUp_.reset();
  });
  componentWheel_ = textf_.scrollEvents().subscribe(events::kMouseWheel, [this](Event& e) { onWheel(e); });
  // The bar's own wheel: only when the event does not go on to the component's listener, as it
  // does when the bar is inside the component (one wheel event moves the content once).
  on(events::kMouseWheel, [this](Event& e) {
    auto* component = dynamic_cast<DisplayObject*>(&textf_.scrollEvents());
    for (const DisplayObject* o = parent(); o && component; o = o->parent())
      if (o == component) return;
    onWheel(e);
  });
  track_->on(events::kPointerDown, [this](Event& e) {
    auto& pe = static_cast<PointerEvent&>(e);
    pagePointer_ = {pe.stageX, pe.stageY};
    startPaging();
  });
  delay_.on("timer", [this](Event&) {
    // The one tick of delay_ ends the initial wait and hands over to the steady repeat.
    repeat_.reset();
    repeat_.start();
  });
  repeat_.on("timer", [this](Event&) { pageOnce(); });
  layout(forceHeight);
}

VerticalScrollbar::~VerticalScrollbar() {
  // The setters given to these tweens capture this, so none may run on after the bar is gone.
  for (auto* tw : {&glowTween_, &heightTween_, &yTween_, &alphaTween_})
    if (*tw) (*tw)->stop();
}

void VerticalScrollbar::setHeight(double h) { layout(h); }

void VerticalScrollbar::layout(double length) {
  heightMe_ = length;
  track_->setHeight(length);
  dragTop_ = track_->y();
  dragHeight_ = track_->height() - thumb_->height();
  // Running slides would overwrite the values that the direct refresh below sets.
  if (yTween_) yTween_->stop();
  if (heightTween_) heightTween_->stop();
  refresh(false);
}

void VerticalScrollbar::write() { textf_.setScrollPosV(pos_); }

void VerticalScrollbar::refresh(bool tweened) {
  pos_ = static_cast<int>(textf_.scrollPosV());
  max_ = static_cast<int>(textf_.maxScrollPosV());
  // The component's content may have shrunk, so the clamped position is written back to it.
  pos_ = clampPos(pos_, max_);
  write();
  const double trackH = track_->height();
  if (!tweened) holder_->setY(track_->y() + (trackH - heightMe_) * pos_ / std::max(max_, 1));
  // The bar's own length stands for the page here. With track and bar 200 and maximum 600 the
  // thumb is 200 * 200 / 800 = 50; with maximum 0 it fills the track, and with 3800 the computed
  // 10 is raised to kMinThumb.
  const double t = std::max(kMinThumb, trackH * heightMe_ / std::max(max_ + heightMe_, heightMe_));
  sizeThumb(t, tweened);
}

void VerticalScrollbar::sizeThumb(double t, bool tweened) {
  const double trackH = track_->height();
  // A 50 px thumb on a 200 px track at position 300 of 600 goes 75 px below the track's top. The
  // divisor is at least 1, so a maximum of 0 does not divide by zero.
  thumbTarget_ = track_->y() + (trackH - t) * pos_ / std::max(max_, 1);
  if (holder_->y() != thumbTarget_)
    yTween_ = Tween::start(holder_, Tween::Prop::Y, holder_->y(), thumbTarget_, kSlideSeconds);

  if (iamshown_ && t >= trackH) {
    // Flipped when the fade starts, not when it ends, so further refreshes during the fade do not
    // start it again.
    iamshown_ = false;
    alphaTween_ = Tween::start(
        holder_, this, "alpha", [this](double a) { setAlpha(a); }, alpha(), 0, kFadeSeconds);
    alphaTween_->once("motionFinish", [this](Event&) {
      setVisible(false);
      Event e("hideScrollbar");
      dispatchEvent(e);
    });
  } else if (!iamshown_ && t < trackH) {
    iamshown_ = true;
    setVisible(true);
    alphaTween_ = Tween::start(
        holder_, this, "alpha", [this](double a) { setAlpha(a); }, alpha(), 1, kFadeSeconds);
    alphaTween_->once("motionFinish", [this](Event&) {
      Event e("showScrollbar");
      dispatchEvent(e);
    });
  }

  if (tweened) {
    heightTween_ = Tween::start(
        thumb_, thumb_.get(), "height",
        [this](double h) {
          thumb_->setHeight(h);
          // Run at each step of the tween, so the grip stays centred and dragHeight_ fits the
          // current thumb length.
          thumbStep();
        },
        thumb_->height(), t, kSlideSeconds);
  } else {
    thumb_->setHeight(t);
    thumbStep();
    // Does not add up over repeated layouts, since thumbStep has just set x afresh.
    grip_->setX(grip_->x() + 2);
  }
}

void VerticalScrollbar::thumbStep() {
  holder_->setX(track_->x() - 1);
  grip_->setPosition((thumb_->width() - grip_->width()) / 2, (thumb_->height() - grip_->height()) / 2);
  dragHeight_ = track_->height() - thumb_->height();
}

void VerticalScrollbar::onWheel(Event& e) {
  auto* we = dynamic_cast<WheelEvent*>(&e);
  if (!we) return;
  // A positive delta moves towards the top: at speed 5, delta 3 takes position 100 to 85.
  pos_ = clampPos(static_cast<int>(pos_ - we->delta * wheelSpeed_), max_);
  write();
  refresh(true);
}

void VerticalScrollbar::startPaging() {
  if (Stage* st = stage()) {
    pageUp_ = st->subscribe(events::kPointerUp, [this](Event&) { stopPaging(); });
    // Keeps the pointer position current while the button is held, so each repeat compares the
    // thumb with where the pointer is now.
    pageMove_ = st->subscribe(events::kPointerMove, [this](Event& e) {
      auto& pe = static_cast<PointerEvent&>(e);
      pagePointer_ = {pe.stageX, pe.stageY};
    });
  }
  pageOnce();
  repeat_.reset();
  delay_.reset();
  delay_.start();
}

void VerticalScrollbar::stopPaging() {
  delay_.reset();
  repeat_.reset();
  pageUp_.reset();
  pageMove_.reset();
}

void VerticalScrollbar::pageOnce() {
  if (dragging_) return;
  const double py = globalToLocal(pagePointer_).y;
  const double top = holder_->y();
  // Pages towards the pointer; once the thumb lies under it neither branch applies and the
  // position stays.
  if (py < top) pos_ -= static_cast<int>(textf_.pageHeight());
  else if (py > top + holder_->height()) pos_ += static_cast<int>(textf_.pageHeight());
  pos_ = clampPos(pos_, max_);
  write();
  refresh(true);
}

void VerticalScrollbar::startDrag(const PointerEvent& e) {
  Stage* st = stage();
  if (!st) return;
  // A slide still running would pull the thumb away from the pointer.
  if (yTween_) yTween_->stop();
  // Remembers where the thumb was gripped: thumb at 75 and pointer at 90 give -15, so a move to
  // 100 puts the thumb at 85 without a jump.
  dragOffset_ = holder_->y() - globalToLocal({e.stageX, e.stageY}).y;
  stageMove_ = st->subscribe(events::kPointerMove, [this](Event& ev) { dragMove(static_cast<PointerEvent&>(ev)); });
  dragging_ = true;
}

void VerticalScrollbar::dragMove(const PointerEvent& e) {
  const double y = globalToLocal({e.stageX, e.stageY}).y + dragOffset_;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  holder_->setY(std::clamp(y, dragTop_, dragTop_ + std::max(0.0, dragHeight_)));
  grip_->setY((thumb_->height() - grip_->height()) / 2);
  // With nothing to scroll there is no position to give.
  if (max_ <= 0) return;
  const double room = std::max(track_->height() - holder_->height(), 1.0);
  // The travelled share is rounded up to thousandths. With 150 px of room, 50 px travelled and
  // maximum 600, it is 334 thousandths, giving 200.4 and so position 200; the full way gives
  // exactly the maximum.
  pos_ = static_cast<int>(max_ * std::ceil(1000 * (holder_->y() - track_->y()) / room) / 1000);
  write();
}

void VerticalScrollbar::endDrag() {
  dragging_ = false;
  stageMove_.reset();
}

void VerticalScrollbar::setGlow(double alpha) {
  // Starts from the glow reached so far, so leaving the thumb halfway through fades back without a
  // jump.
  glowTween_ = Tween::start(
      holder_, &glowAlpha_, "glow",
      [this](double a) {
        glowAlpha_ = a;
        if (a <= 0) holder_->setFilters({});
        else holder_->setFilters({GlowFilter{0xFFFFFF, a, 10, 10, 2, 3, true, false}});
      },
      glowAlpha_, alpha, kGlowSeconds);
}
