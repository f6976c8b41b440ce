/*
 * Adds timer ticks to a start time. Stopping leaves the count alone, so `continueTimer` goes on
 * from the same time, while `startTimer` begins again at zero tenths.
 */
#include "game/tools/StopWatchWrapper.h"

#include <cmath>
#include <cstdio>

#include "game/Settings.h"
#include "game/Vexilune.h"

StopWatchWrapper::StopWatchWrapper() {
  text::TextFormat f;
  f.font = "Arial";
  f.size = 24;
  f.color = 0x333333;
  f.letterSpacing = 0.8;
  field_->setTextFormat(f);
  field_->setWidth(120);
  field_->setHeight(50);
  field_->setY(10);
  field_->setMouseEnabled(false);
  addChild(field_);
  ticker_.on("timer", [this](Event&) {
    ++tenths_;
    draw();
  });
}

void StopWatchWrapper::startTimer(double, double startTime) {
  // A start time that is NaN, infinite, negative or 1e9 and above counts as 0.
  start_ = std::isfinite(startTime) && startTime >= 0 && startTime < 1e9 ? startTime : 0;
  tenths_ = 0;
  started_ = true;
  ticker_.reset();
  ticker_.start();
  draw();
}

void StopWatchWrapper::stopTimer2() { ticker_.stop(); }

void StopWatchWrapper::continueTimer() {
  if (!started_ || Vexilune::finishedGame || ticker_.running()) return;
  ticker_.start();
}

void StopWatchWrapper::draw() {
  // Only the read-out changes to dashes; the tenths are still counted.
  if (!Settings::timer) {
    field_->setText(u"- - -");
    return;
  }
  // Whole seconds, rounded down: 75.4 shows as "01:15".
  long whole = static_cast<long>(std::floor(time()));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
  field_->setText(text::fromUtf8(buf));
}
