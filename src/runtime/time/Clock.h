// Clock: milliseconds since the app started. The desktop runs on the real clock; tests and the
// headless runner run on a virtual one that only moves when told to.
#pragma once

#include <chrono>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double now() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock : public Clock {
 public:
  double now() const override { return t_; }
  void set(double t) { t_ = t; }

 private:
  double t_ = 0;
};
