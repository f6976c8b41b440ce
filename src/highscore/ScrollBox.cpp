/*
 * Turns pointer events into scrolling and row clicks on top of a row scroller. A press subscribes
 * to the stage, whose move events only record the pointer; the per-frame step then applies the
 * drag, the glide or the spring-back and unsubscribes once nothing moves. Two timers run beside
 * it, one for the pressed look and one for the tap window, and the release decides between a click
 * and a cancelled tap. The scroll offset lives in the scroller, so dragging, gliding, tween and
 * code all change the same value.
 */
#include "highscore/ScrollBox.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace {
// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

ScrollBox::ScrollBox(std::vector<std::shared_ptr<DisplayObject>> bitmapsArr, double width, double height, int rows,
                     bool clamp, Mode mode)
    : width_(width), height_(roundHalfUp(height)), altern_(clamp) {
  // Stacked top to bottom at x 0; the scroller lays them on its grid straight after.
  double y = 0;
  for (const auto& row : bitmapsArr) {
    row->setPosition(0, y);
    y = std::max(y, row->y() + row->height());
  }
  if (mode == Mode::Pooled) {
    pooled_ = make<BitmapScrollerAlternative>();
    pooled_->setWidth(width_);
    pooled_->setHeight(height_);
    pooled_->setBitmapCollection(bitmapsArr, 0, 0, rows, static_cast<int>(bitmapsArr.size()));
    // Both names refer to one object: this one shares ownership as a display object, the raw
    // pointer below gives the scroller interface and must not outlive it.
    scrollerObject_ = pooled_;
    bitmapScroller_ = pooled_.get();
  } else {
    blitting_ = make<BitmapScroller>();
    blitting_->setWidth(width_);
    blitting_->setHeight(height_);
    blitting_->setBitmapCollection(bitmapsArr, 0, 0);
    scrollerObject_ = blitting_;
    bitmapScroller_ = blitting_.get();
  }
  wrapper_->addChild(scrollerObject_);
  hitArea_->setAlpha(0);
  sizeHitArea();
  addChild(hitArea_);
  addChild(wrapper_);
  bitmapScroller_->render();

  on(events::kPointerDown, [this](Event& e) { onPress(static_cast<PointerEvent&>(e)); });
  on(events::kPointerUp, [this](Event&) { onOwnRelease(); });
  on(events::kAddedToStage, [this](Event& e) {
    // The same event with another target, such as a child, is passed over.
    if (e.target != this) return;
    refresh();
    wake();  // one frame at least: an offset left past an end springs back
  });
  on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target != this) return;
    if (gestureActive_) {
      endGesture();
      cancelTap();
    }
    stopBounce();
    rest();
  });
  // When the tap window runs out only the click is lost; a finger still down goes on dragging.
  timer_.on("timer", [this](Event&) { cancelTap(); });
  timerPressed_.on("timer", [this](Event&) { pressCheck(); });
}

ScrollBox::~ScrollBox() { dispose(); }

void ScrollBox::dispose() {
  if (disposed_) return;
  // Set first, so that wake and refresh refuse from here on and a second call, such as the
  // destructor's, does nothing.
  disposed_ = true;
  timer_.stop();
  timerPressed_.stop();
  stopBounce();
  endGesture();
  rest();
  offAll(events::kPointerDown);
  offAll(events::kPointerUp);
  offAll(events::kAddedToStage);
  offAll(events::kRemovedFromStage);
  itemOver_.reset();
  pressedNumber_ = 0;
  bitmapScroller_->releaseRows();
}

void ScrollBox::setMaxRows(int r) {
  bitmapScroller_->setMaxRows(r);
  if (onStage()) wake();  // an offset now past the end springs back
}

void ScrollBox::refresh() {
  if (disposed_) return;
  bitmapScroller_->invalidate(BitmapScrollerAlternative::NEWNUMBERS);
  bitmapScroller_->reindex();
  bitmapScroller_->render();
}

// Negative when the content is shorter than the view: 300 px of rows in a 400 px view give -100,
// which getScroll treats as 0.
double ScrollBox::getMaxScroll() const { return bitmapScroller_->totalHeight() - bitmapScroller_->viewHeight(); }

double ScrollBox::getScroll() const {
  return std::clamp(bitmapScroller_->scrollY(), 0.0, std::max(0.0, getMaxScroll()));
}

double ScrollBox::getTrueScroll() const { return bitmapScroller_->scrollY(); }

void ScrollBox::setHeight(double h) {
  height_ = roundHalfUp(h);
  scrollerObject_->setHeight(height_);
  sizeHitArea();
  if (onStage()) wake();
}

void ScrollBox::sizeHitArea() {
  hitArea_->clear();
  hitArea_->beginFill(0);
  hitArea_->drawRect(0, 0, width_, height_);
  hitArea_->endFill();
}

void ScrollBox::redraw(const char* kind) {
  bitmapScroller_->invalidate(kind);
  bitmapScroller_->render();
}

// Gives null once the clip is gone or the scroller no longer owns it, so callers must test the
// result.
IScrollRow* ScrollBox::pressedRow() const {
  auto clip = itemOver_.lock();
  auto* row = dynamic_cast<IScrollRow*>(clip.get());
  return bitmapScroller_->owns(row) ? row : nullptr;
}

void ScrollBox::overrideScollY(double sy) {
  if (disposed_) return;
  // Must come before itemOver_ is cleared, because it finds the row to unpress through it.
  cancelTap();
  itemOver_.reset();
  pressedNumber_ = 0;
  bitmapScroller_->setScrollY(sy);
  redraw(BitmapScrollerAlternative::INVALID_VISUALS);
  if (onStage()) wake();
}

void ScrollBox::onPress(const PointerEvent& e) {
  Stage* st = stage();
  if (disposed_ || !st) return;
  pointer_ = {e.stageX, e.stageY};
  // A press during a spring-back holds the content where it is drawn, under the finger.
  stopBounce();
  gestureActive_ = true;
  gestureInit_ = pointerOnWrapper();
  // Listening on the stage lets a release outside the list end the gesture too. The pointer is
  // updated first, so the travel test sees the final place.
  stageUp_ = st->subscribe(events::kPointerUp, [this](Event& ev) {
    auto& pe = static_cast<PointerEvent&>(ev);
    pointer_ = {pe.stageX, pe.stageY};
    onStageRelease();
  });
  stageMove_ = st->subscribe(events::kPointerMove, [this](Event& ev) {
    auto& pe = static_cast<PointerEvent&>(ev);
    pointer_ = {pe.stageX, pe.stageY};
  });
  wake();

  clickCoord_ = pointerOnList();
  maxDistClickCoord_ = 0;
  timer_.reset();
  timer_.start();
  clickNo_ = false;

  itemOver_.reset();
  pressedNumber_ = 0;
  checkPoint_ = clickCoord_;
  Point onWrapper = pointerOnWrapper();
  // The offset turns a place in the view into a place in the content: a pointer at y 30 with
  // offset 200 looks up y 230.
  int c = bitmapScroller_->rowAt({onWrapper.x, onWrapper.y + bitmapScroller_->scrollY()});
  // A press on no row can still drag, but pressedNumber_ stays 0 and the release clicks nothing.
  if (c < 0) return;
  timerPressed_.reset();
  timerPressed_.start();
  itemOver_ = bitmapScroller_->rowClip(c);
  // The row is remembered by its key as well, since a pool index may show another row after
  // scrolling.
  pressedNumber_ = bitmapScroller_->keyOf(c);
  redraw(BitmapScrollerAlternative::INVALID_VISUALS);
}

void ScrollBox::pressCheck() {
  timerPressed_.stop();
  Point now = pointerOnList();
  IScrollRow* row = pressedRow();
  // The finger must be within 9 px of the press on both axes. Success restarts the tap window and
  // the travel count, so a release can click up to about 65 + 1011 ms after the press.
  if (row && std::fabs(now.x - checkPoint_.x) < kPressSlopPx && std::fabs(now.y - checkPoint_.y) < kPressSlopPx) {
    row->pressed();
    clickCoord_ = now;
    maxDistClickCoord_ = 0;
    timer_.reset();
    timer_.start();
    clickNo_ = false;
    redraw(BitmapScrollerAlternative::INVALID_VISUALS);
    return;
  }
  // Moved away: no highlight. The press still names the row a tap would click.
  if (row) row->unpressed();
  itemOver_.reset();
  redraw(BitmapScrollerAlternative::INVALID_VISUALS);
}

// Removes only the highlight; pressedNumber_ is kept because the stage's release handler may still
// need it for the tap.
void ScrollBox::onOwnRelease() {
  if (IScrollRow* row = pressedRow()) {
    row->unpressed();
    redraw(BitmapScrollerAlternative::INVALID_VISUALS);
  }
  timerPressed_.stop();
}

void ScrollBox::onStageRelease() {
  if (!gestureActive_) return;
  // Samples the travel once more, as the finger may have moved since the last frame. A largest
  // travel of 39 px still taps, 40 px cancels.
  maxDistClickCoord_ = std::max(maxDistClickCoord_, std::fabs(clickCoord_.y - pointerOnList().y));
  endGesture();
  if (maxDistClickCoord_ < kTapTravelPx) tap();
  else cancelTap();
}

void ScrollBox::endGesture() {
  gestureActive_ = false;
  stageUp_.reset();
  stageMove_.reset();
}

void ScrollBox::tap() {
  timerPressed_.stop();
  // Set by a cancel or an earlier tap, so one press clicks at most once.
  if (clickNo_) return;
  clickNo_ = true;
  timer_.stop();
  // The row that was pressed, wherever the drag took it; nothing when it left the view.
  int c = pressedNumber_ > 0 ? bitmapScroller_->drawnRowShowing(pressedNumber_) : -1;
  itemOver_.reset();
  pressedNumber_ = 0;
  if (c >= 0) {
    IScrollRow* row = bitmapScroller_->rowOf(c);
    row->unpressed();
    row->clicked();
  }
  // The row's click handler may have disposed of this list.
  if (!disposed_) redraw(BitmapScrollerAlternative::INVALID_VISUALS);
}

// Blocks the click and takes the highlight off, but leaves the gesture and its drag running.
void ScrollBox::cancelTap() {
  clickNo_ = true;
  timer_.stop();
  timerPressed_.stop();
  if (IScrollRow* row = pressedRow()) {
    row->unpressed();
    redraw(BitmapScrollerAlternative::INVALID_VISUALS);
  }
}

void ScrollBox::wake() {
  if (frameListener_ || disposed_) return;
  // Starts the speed measurement at the present offset; otherwise a jump made while the list slept
  // would count as finger speed.
  posVect_ = bitmapScroller_->scrollY();
  frameListener_ = onEnterFrame([this](Event&) { frame(); });
}

void ScrollBox::rest() {
  if (!frameListener_) return;
  off(frameListener_);
  frameListener_ = 0;
}

void ScrollBox::stopBounce() {
  if (twV_) twV_->stop();
  twV_.reset();
  vert_ = false;
}

void ScrollBox::startBounce(double to) {
  // The glide speed is dropped so that it doesn't add to the tween's movement.
  posSpeed_ = 0;
  vert_ = true;
  std::weak_ptr<DisplayObject> target = scrollerObject_;
  RowScroller* scroller = bitmapScroller_;
  twV_ = Tween::start(
      std::weak_ptr<void>(scrollerObject_), scrollerObject_.get(), "scrollY",
      [target, scroller](double v) {
        // The raw scroller pointer is used only if the weak reference still finds its object. The
        // tween sets the offset alone; frame() draws it while vert_ is true.
        if (target.lock()) scroller->setScrollY(v);
      },
      bitmapScroller_->scrollY(), to, kSpringBackSeconds, Ease::StrongOut);
  twV_->once("motionFinish", [this](Event&) {
    vert_ = false;
    twV_.reset();
  });
}

void ScrollBox::dragStep() {
  stopBounce();
  Point onList = pointerOnList();
  maxDistClickCoord_ = std::max(maxDistClickCoord_, std::fabs(clickCoord_.y - onList.y));
  Point onWrapper = pointerOnWrapper();
  RowScroller& s = *bitmapScroller_;
  // Content follows the finger, so the offset moves the other way: from offset 200, a finger going
  // from y 150 to 140 gives 210.
  double offset = s.scrollY() - roundHalfUp(onWrapper.y - gestureInit_.y);
  if (altern_) offset = std::clamp(offset, 0.0, std::max(0.0, double(s.totalHeight()) - s.viewHeight()));
  s.setScrollY(offset);
  // Each step measures from the previous one, not from the press.
  gestureInit_ = onWrapper;
  s.render();
}

void ScrollBox::frame() {
  RowScroller& s = *bitmapScroller_;
  if (gestureActive_) {
    // Averages the old speed with the movement of the previous step, sampled before this frame's
    // drag. A steady 10 px per frame gives 0, 5, 7.5, 8.75, and the last value becomes the glide
    // speed on release.
    posSpeed_ = 0.5 * (posSpeed_ + (s.scrollY() - posVect_));
    posVect_ = s.scrollY();
    dragStep();
    return;
  }
  posVect_ = s.scrollY();
  posSpeed_ *= kGlideFriction;
  const double step = roundHalfUp(posSpeed_);
  if (step != 0) {
    s.setScrollY(s.scrollY() + step);
    s.render();
  }
  if (!vert_) {
    const double total = s.totalHeight(), view = s.viewHeight(), off = s.scrollY();
    // Rounding ignores a fraction of a pixel: with 1000 px of rows in a 400 px view, offset 600.5
    // stays, while 601 leaves 399 px and springs back to 600. The vert_ test above keeps a second
    // tween from starting during the first.
    if (total > view && std::ceil(total - off) < std::floor(view)) startBounce(total - view);
    else if (total <= view && off > 0) startBounce(0);
    else if (off < 0) startBounce(0);
  }
  if (vert_) {
    s.invalidate(BitmapScrollerAlternative::INVALID_SCROLL);
    s.render();
    return;
  }
  // Nothing moves any more: the list sleeps until the next press or offset set by code.
  if (roundHalfUp(posSpeed_ * kGlideFriction) == 0) {
    posSpeed_ = 0;
    rest();
  }
}
