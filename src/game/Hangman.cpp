/*
 * Turns misses into a target step and walks the clip toward that step's stop frame. fault() raises
 * targetStep_ and starts an enter-frame listener; tick() then advances until it arrives and stores
 * the rounded target in reached_. frameChanged() translates the current frame into stroke
 * progress. A miss that brings the target to 12 skips the walk, as hang() jumps straight to the
 * last frame. reset() has to bind a game first, since fault() ignores misses without one.
 */
#include "game/Hangman.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundObject.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/menuRow/MenuRow.h"
#include "runtime/device/AdNetwork.h"
#include "runtime/media/SoundChannel.h"

// Shared by all figures; it stays true until reset() or a restored state clears it.
bool Hangman::stepping = true;

namespace {
constexpr const char* kGameOverLocation = "Game Over";
}

Hangman::Hangman() : drawSound_(media::Sound::fromLibrary("ChalkSound")) {}

void Hangman::artReady() {
  figure_ = child<StrokeArt>("figure");
  setTotalFrames(kFrames);
  setMouseEnabled(false);
  setMouseChildren(false);
  frameChanged();
}

int Hangman::roundStep(double s) { return static_cast<int>(std::floor(s + 0.5)); }

void Hangman::frameChanged() {
  if (!figure_) return;
  // Frame 103 lies midway between stops 73 and 133, so step is 2 and the call is setProgress(1,
  // 0.5); frame 133 itself gives setProgress(2, 0).
  int f = currentFrame();
  int step = 1;
  while (step < kSteps && f > kStops[step]) ++step;
  int from = stopFrame(step - 1), to = kStops[step];
  if (f >= to) figure_->setProgress(step, 0);
  else figure_->setProgress(step - 1, to > from ? double(f - from) / (to - from) : 1.0);
}

void Hangman::changeScribble(int) { drawSound_ = media::Sound::fromLibrary("ScribbleSound"); }

void Hangman::playDrawSound() {
  stopDrawSound();
  drawChannel_ = drawSound_.play(2, 0, SoundObject::getSoundTransform().volume);
}

void Hangman::stopDrawSound() {
  if (drawChannel_) drawChannel_->stop();
  drawChannel_.reset();
}

void Hangman::stopDrawing() {
  if (tickListener_) off(tickListener_);
  tickListener_ = 0;
  drawing_ = false;
}

void Hangman::fault() {
  // A figure that is hanged stays hanged; one not yet bound to a game (the other theme's) takes
  // no misses.
  if (hanged() || !sp_) return;
  if (diff == "0") doSteps_ = 1;
  else if (diff == "1") doSteps_ = 1.5;
  else if (diff == "2") doSteps_ = 2.2;
  // The target keeps its fraction and is rounded only for drawing. At 2.2 a miss it runs 2.2, 4.4,
  // 6.6, 8.8, 11 and then 12 by the cap, so the sixth miss hangs.
  targetStep_ = std::min<double>(kSteps, targetStep_ + doSteps_);
  if (!drawing_) {
    drawing_ = true;
    tickListener_ = onEnterFrame([this](Event&) { tick(); });
  }
  // Frame 1 is not in the stops tick() tests, so the first stretch needs its sound started here;
  // later ones begin on a stop frame.
  if (reached_ == 0) playDrawSound();
  if (targetStep_ >= kSteps) hang();
}

void Hangman::tick() {
  int cur = currentFrame();
  int target = stopFrame(roundStep(targetStep_));
  if (cur >= target) {
    stopDrawing();
    reached_ = roundStep(targetStep_);
    stopDrawSound();
    return;
  }
  for (int s = 1; s <= kSteps; ++s)
    if (cur == kStops[s]) {
      playDrawSound();
      break;
    }
  gotoAndStop(cur + 1);
}

void Hangman::hang() {
  stopDrawing();
  reached_ = kSteps;
  stopDrawSound();
  sp_->dashrows->finish();
  ohhh_.playSound();
  stepping = true;
  gotoAndStop(kFrames);
  if (!Vexilune::_is2PlayerGame) {
    sp_->menuRow->continueState(true);
    if (device::AdNetwork* ads = VexiluneMain::adSdk) {
      if (ads->hasRewardedVideo(kGameOverLocation)) ads->showRewardedVideo(kGameOverLocation);
      else ads->showInterstitial(kGameOverLocation);
      ads->cacheInterstitial(kGameOverLocation);
      ads->cacheRewardedVideo(kGameOverLocation);
    }
  } else {
    sp_->menuRow->continueState(false);
  }
  wrong_.playSound();
  if (Vexilune::_is2PlayerGame) {
    auto& setter = sp_->_isActivePlayer1 ? sp_->play1Score : sp_->play2Score;
    setter->setScore(setter->score() + 1);
  }
}

void Hangman::reset(Vexilune* sp) {
  stepping = false;
  stopDrawing();
  gotoAndStop(1);
  stopDrawSound();
  reached_ = 0;
  targetStep_ = 0;
  sp_ = sp;
}

storage::Value Hangman::statuss() const {
  // validStatuss() and setStatuss() read these by index, so the order is part of the saved format.
  return storage::Value(storage::Value::Array{storage::Value(targetStep_), storage::Value(diff),
                                              storage::Value(stepping), storage::Value(doSteps_)});
}

bool Hangman::validStatuss(const storage::Value& a) {
  // A value that is no number reads as -1, outside both ranges; anything but an array reads as
  // nulls, which fail every check.
  if (a.size() != 4) return false;
  double t = a.at(0).asNumber(-1), d = a.at(3).asNumber(-1);
  return t >= 0 && t <= kSteps && a.at(1).isText() && a.at(2).isBool() && d > 0 && d <= kSteps;
}

bool Hangman::setStatuss(const storage::Value& a) {
  if (!validStatuss(a)) return false;
  diff = text::toUtf8(a.at(1).asText());
  stepping = a.at(2).asBool();
  doSteps_ = a.at(3).asNumber();
  targetStep_ = std::min<double>(kSteps, a.at(0).asNumber());
  // The frame is not saved, so a state taken in mid-drawing comes back finished: 4.5 gives step 5
  // and frame 308. A restored 12 shows the hanged figure without running hang().
  reached_ = roundStep(targetStep_);
  stopDrawing();
  gotoAndStop(stopFrame(reached_));
  return true;
}
