/*
 * setScore stores the points at once and lets a repeating timer move the shown number after them,
 * so score() and status() are already final while the picture still counts.
 */
#include "game/details/Score.h"

#include <algorithm>
#include <cmath>

#include "game/Vexilune.h"
#include "game/details/NumberImage.h"

void Score::artReady() {
  timer_.on("timer", [this](Event&) {
    shown_ = std::min(points_, shown_ + step_);
    if (step_ < 0 || shown_ > points_) shown_ = points_;
    draw();
    if (shown_ >= points_) timer_.stop();
  });
  draw();
}

void Score::draw() { NumberImage::draw(*this, image_, shown_, kColor); }

void Score::setScore(int v) {
  if (Vexilune::_is2PlayerGame) return;
  points_ = v;
  timer_.stop();
  if (v == 0) {
    shown_ = 0;
    draw();
    return;
  }
  // A fifteenth of the distance, rounded and at least 1. From 0 to 100 the step is 7: fourteen
  // ticks reach 98, and the fifteenth is capped from 105 to 100.
  step_ = std::max(1, static_cast<int>(std::floor((points_ - shown_) / 15.0 + 0.5)));
  // A lower value does not count down: the min in the timer handler lands on it at the first tick.
  if (points_ < shown_) step_ = 1;
  timer_.reset();
  timer_.start();
}

bool Score::validStatus(const storage::Value& a) {
  // Anything but an array reads as a null, which is no number.
  return a.size() == 1 && a.at(0).isNumber() && a.at(0).asNumber() >= 0 && a.at(0).asNumber() < 1e9;
}

void Score::setStatus(const storage::Value& a) {
  timer_.stop();
  points_ = shown_ = a.at(0).asInt(0);
  draw();
}
