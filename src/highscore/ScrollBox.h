// ScrollBox: the vertical list that a finger scrolls. Its content is a long run of equal-height
// virtual rows shown by a small pool of row objects (IScrollRow) through the pooled scroller. On
// top of the scroller it handles touch: the content follows a dragging finger, glides on after
// release and slows by 0.92 a frame, and springs back in 0.7 s when pulled past either end. A row
// held still for 65 ms shows its pressed look; a release within 1011 ms of the press (or of the
// pressed look) with under 40 px of vertical travel clicks the row that was pressed.
//
// It shows its rows through the pooled scroller, or, in the blitting mode, through one bitmap of
// copies of every row's pixels (BitmapScroller; no virtual rows, one item per row object).
//
// It steps per frame only while something moves (a finger down, a glide, a spring-back), so a
// still list costs nothing. dispose() (and the destructor) stops its timers, tween and listeners
// and gives its rows up, so a newer list can take the same rows.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"
#include "scroller/BitmapScroller.h"
#include "scroller/BitmapScrollerAlternative.h"

class ScrollBox : public Sprite {
 public:
  static constexpr double kPressDelayMs = 65;
  static constexpr double kTapWindowMs = 1011;
  static constexpr double kPressSlopPx = 9;
  static constexpr double kTapTravelPx = 40;
  static constexpr double kGlideFriction = 0.92;
  static constexpr double kSpringBackSeconds = 0.7;

  enum class Mode { Pooled, Blitting };

  // `bitmapsArr`: the row objects (at least one; each an IScrollRow); the view's size;
  // `rows`: the number of virtual rows (−1: none until setMaxRows); `clamp`: hold the offset within
  // the content while dragging; `mode`: which scroller shows the rows.
  ScrollBox(std::vector<std::shared_ptr<DisplayObject>> bitmapsArr, double width, double height, int rows = -1,
            bool clamp = false, Mode mode = Mode::Pooled);
  ~ScrollBox() override;

  void setMaxRows(int r);
  // Renumbers every row and redraws (also each time the list is added to the stage).
  void refresh();
  double getMaxScroll() const;
  // The offset within 0..getMaxScroll() (0 for content shorter than the view).
  double getScroll() const;
  // The offset as it is, past either end while pulled.
  double getTrueScroll() const;
  // Cancels a pending tap, sets the offset and redraws; a finger still down keeps dragging.
  void overrideScollY(double sy);

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setHeight(double h) override;

  void dispose() override;

  RowScroller& scroller() { return *bitmapScroller_; }
  // The scroller of each mode (null in the other).
  BitmapScrollerAlternative* pooled() { return pooled_.get(); }
  BitmapScroller* blitting() { return blitting_.get(); }
  // The row clips in pool order (the scroller reorders them as it scrolls); pooled mode only.
  const std::vector<BitmapScrollerAlternative::PoolRow>& clips() const { return pooled_->pool(); }
  // Whether the list steps per frame now, and the glide speed in px per frame.
  bool moving() const { return frameListener_ != 0; }
  double speed() const { return posSpeed_; }
  bool springingBack() const { return vert_; }

 private:
  void onPress(const PointerEvent& e);
  void onOwnRelease();
  void onStageRelease();
  void pressCheck();
  void tap();
  void cancelTap();
  void frame();
  void dragStep();
  void startBounce(double to);
  void stopBounce();
  void endGesture();
  void wake();
  void rest();
  void redraw(const char* kind);
  void sizeHitArea();
  IScrollRow* pressedRow() const;
  // The pointer's last known place, on the list and on the wrapper.
  Point pointerOnList() const { return globalToLocal(pointer_); }
  Point pointerOnWrapper() const { return wrapper_->globalToLocal(pointer_); }

  std::shared_ptr<BitmapScrollerAlternative> pooled_;
  std::shared_ptr<BitmapScroller> blitting_;
  std::shared_ptr<DisplayObject> scrollerObject_;  // whichever of the two is in use
  RowScroller* bitmapScroller_ = nullptr;          // the same object, lent
  std::shared_ptr<Sprite> wrapper_ = make<Sprite>();
  // The view's rectangle, never drawn (alpha 0) but hit: a press anywhere on the view, where no
  // row is drawn too (pulled past an end, short content), reaches the list.
  std::shared_ptr<Shape> hitArea_ = make<Shape>();
  double width_ = 0, height_ = 0;
  bool altern_ = false;
  Point gestureInit_;
  bool clickNo_ = false;
  double maxDistClickCoord_ = 0;
  std::shared_ptr<Tween> twV_;
  std::weak_ptr<DisplayObject> itemOver_;  // the row found under the press, while highlighted or pending
  int pressedNumber_ = 0;                  // the virtual row found under the press (0: none); the tap clicks it
  bool gestureActive_ = false;
  bool vert_ = false;
  Timer timerPressed_{kPressDelayMs, 1};
  Point checkPoint_;
  Point clickCoord_;
  Timer timer_{kTapWindowMs, 1};
  double posVect_ = 0;
  double posSpeed_ = 0;
  Point pointer_;  // stage pixels
  ListenerId frameListener_ = 0;
  Subscription stageUp_, stageMove_;
  bool disposed_ = false;
};
