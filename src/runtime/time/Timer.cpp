/*
 * Keeps a timer's count and next due time, while the Scheduler it registers with decides when to
 * call fire. A new sequence number at each start or repeat settles ties.
 */
#include "runtime/time/Timer.h"

#include "runtime/time/Scheduler.h"

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs < 0 ? 0 : delayMs), repeat_(repeatCount) {}

Timer::~Timer() { Scheduler::instance().removeTimer(this); }

void Timer::start() {
  if (running_) return;
  if (repeat_ > 0 && count_ >= repeat_) return;
  running_ = true;
  due_ = Scheduler::instance().now() + delay_;
  seq_ = Scheduler::instance().nextSequence();
  Scheduler::instance().addTimer(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  Scheduler::instance().removeTimer(this);
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delay_ = ms < 0 ? 0 : ms;
  if (running_) due_ = Scheduler::instance().now() + delay_;
}

void Timer::fire() {
  ++count_;
  bool last = repeat_ > 0 && count_ >= repeat_;
  if (last) {
    stop();
  } else {
    double now = Scheduler::instance().now();
    // Counting from the old due time keeps lateness from adding up. A zero delay moves on by one
    // frame, as an unchanged due time would hold runUntil in its loop.
    due_ += delay_ > 0 ? delay_ : Scheduler::kFrameMs;
    if (due_ < now - 1000) due_ = now + delay_;  // after a long stall, do not fire a burst
    seq_ = Scheduler::instance().nextSequence();
  }
  dispatch("timer");
  if (last) dispatch("timerComplete");
}
