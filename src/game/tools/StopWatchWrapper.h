// StopWatchWrapper: the clock of the word in play, in seconds with tenths. One 100 ms timer counts
// tenths onto the start time, so the time only ever grows while it runs; the clock pauses while
// overlays and screens are in front and cannot be resumed while the game is over. Its read-out is
// never on screen.
#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Timer.h"

class StopWatchWrapper : public Sprite {
 public:
  StopWatchWrapper();

  void startTimer(double countDown, double startTime);
  void stopTimer2();
  void continueTimer();
  void stopTimer() {}
  double time() const { return start_ + tenths_ / 10.0; }
  bool running() const { return ticker_.running(); }
  const Text& readout() const { return field_->text(); }

 private:
  void draw();
  Timer ticker_{100, 0};
  double start_ = 0;
  long tenths_ = 0;
  bool started_ = false;  // tenths counted since the start, a whole number so they never drift
  std::shared_ptr<TextField> field_ = make<TextField>();
};
