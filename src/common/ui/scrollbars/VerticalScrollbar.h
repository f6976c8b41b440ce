// VerticalScrollbar: a vertical scroll bar that drives any component offering IScrollBar. It has a
// track stretched to its length and a thumb (with its grip mark) whose length shows the page's
// share of the content, at least kMinThumb px. The thumb follows a drag; holding the pointer on
// the track pages once at once and then, after kDelayMs, every kRepeatMs until release; the wheel
// scrolls by the wheel speed per unit. The bar fades in (kFadeSeconds) while the thumb is shorter
// than the track and fades out, then hides, when the content fits.
//
// The artwork is "VerticalScrollbar": the track `_scrollTrack_mc`, the thumb `_scrollThumb_mc` and
// the grip `_thumbAddy_mc`. Its listeners, timers and tweens go with it.
#pragma once

#include <memory>

#include "common/ui/scrollbars/IScrollBar.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class VerticalScrollbar : public Clip {
 public:
  static constexpr double kMinThumb = 20;
  static constexpr double kDelayMs = 400;
  static constexpr double kRepeatMs = 85;
  static constexpr double kFadeSeconds = 0.8;
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kGlowSeconds = 0.2;

  // The component must outlive the bar (the bar is normally its child).
  VerticalScrollbar(IScrollBar& textf, double forceHeight);
  ~VerticalScrollbar() override;

  void setWheelSpeed(double v) { wheelSpeed_ = v; }
  double wheelSpeed() const { return wheelSpeed_; }
  // Lays the bar out again with the new length.
  void setHeight(double h) override;
  double height() const override { return heightMe_; }

  // Reads the component again; tweened as after its "cursorUpdate", else direct as after a layout.
  void refresh(bool tweened);

  int pos() const { return pos_; }
  int max() const { return max_; }
  bool shown() const { return iamshown_; }
  bool dragging() const { return dragging_; }
  DisplayObject& track() { return *track_; }
  DisplayObject& thumb() { return *thumb_; }
  DisplayObject& grip() { return *grip_; }
  Container& holder() { return *holder_; }
  // The y the thumb is moving to.
  double thumbTarget() const { return thumbTarget_; }

 private:
  void layout(double length);
  void sizeThumb(double t, bool tweened);
  void thumbStep();
  void onWheel(Event& e);
  void pageOnce();
  void startPaging();
  void stopPaging();
  void startDrag(const PointerEvent& e);
  void dragMove(const PointerEvent& e);
  void endDrag();
  void setGlow(double alpha);
  void write();

  IScrollBar& textf_;
  std::shared_ptr<DisplayObject> track_, thumb_, grip_;
  std::shared_ptr<Sprite> holder_ = make<Sprite>();
  int pos_ = 0, max_ = 0;
  double heightMe_ = 0;
  double wheelSpeed_ = 5;
  double dragTop_ = 0, dragHeight_ = 0;
  double dragOffset_ = 0;
  double thumbTarget_ = 0;
  bool iamshown_ = false;
  bool dragging_ = false;
  double glowAlpha_ = 0;
  Point pagePointer_;
  Timer delay_{kDelayMs, 1};
  Timer repeat_{kRepeatMs, 0};
  std::shared_ptr<Tween> glowTween_, heightTween_, yTween_, alphaTween_;
  Subscription cursorUpdate_, cursorUpdateV_, componentWheel_;
  Subscription stageUp_, stageMove_, pageUp_, pageMove_;
};
