// VolumeControl: one volume slider of the audio dialog, a track with a knob that slides along it.
// The knob stands 4 px above the track's top and moves along x from -10 (volume 0) to 451
// (volume 1) in the slider's own coordinates; the volume is the knob's place along that span to
// the power 1.8, so the low volumes get more room. Dragging the knob sets the music or the effect
// volume every frame until the pointer is let go anywhere on the stage; the knob stays under the
// finger whatever the scale of the slider's parents, and within the band near the left end the
// volume is 0 and the knob snaps to the end. The track and knob are library artwork, whose
// pictures both sliders share.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"

class VolumeControl : public Sprite {
 public:
  static constexpr double kLeft = -10;
  static constexpr double kSpan = 461;
  static constexpr double kCurve = 1.8;
  // Volumes at or below this (the knob within about 12 px of the left end) count as 0.
  static constexpr double kZeroBand = 0.0014;

  explicit VolumeControl(bool isMusic = false);
  ~VolumeControl() override;

  bool isMusic() const { return isMusic_; }
  // Places the knob for volume `v` (0..1).
  void setVolume(double v);
  // The volume of a knob place, before the zero band.
  static double volumeAt(double knobX);
  static double knobXFor(double v);

  const std::shared_ptr<Clip>& knob() const { return knob_; }
  const std::shared_ptr<Clip>& track() const { return track_; }
  bool dragging() const { return dragging_; }

 private:
  void startDrag(Point stagePoint);
  void follow();
  void endDrag();

  bool isMusic_;
  std::shared_ptr<Clip> track_, knob_;
  bool dragging_ = false;
  Point pointer_{};          // the pointer's latest place on the stage
  double startPointer_ = 0;  // the pointer's x at the press, in the slider's coordinates
  double startKnob_ = 0;
  ListenerId frame_ = 0;
  Subscription stageMove_, stageUp_;
};
