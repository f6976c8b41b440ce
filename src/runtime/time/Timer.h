// Timer: fires "timer" every `delay` ms while running, `repeatCount` times (0: forever), then
// "timerComplete". It is owned by whoever made it and unregisters itself when destroyed, so its
// listeners never outlive it. Timers fire from the frame loop, in order of their due times.
#pragma once

#include "runtime/events/EventDispatcher.h"

class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  void reset();  // stops and sets the count back to 0
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }
  void setRepeatCount(int n) { repeat_ = n; }

  double dueAt() const { return due_; }
  std::uint64_t sequence() const { return seq_; }
  // Called by the scheduler when the timer is due.
  void fire();

 private:
  double delay_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  double due_ = 0;
  std::uint64_t seq_ = 0;
};
