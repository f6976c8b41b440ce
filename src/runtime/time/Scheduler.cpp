/*
 * Drives timers, tweens, frame listeners and hooks from one loop that repeatedly picks the earlier
 * of the next timer and the next frame tick. Time jumps from one due moment to the next, so
 * callbacks see the moment they were due rather than the end of the run. Timers are held as raw
 * pointers and must be removed before they die, while tweens are shared and hooks are found by id.
 */
#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/time/FrameRegistry.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

Scheduler& Scheduler::instance() {
  static Scheduler s;
  return s;
}

// The sequence and hook counters carry on: if ids started over, a Hook handle from before the
// reset could remove a new hook.
void Scheduler::reset() {
  now_ = 0;
  nextTick_ = kFrameMs;
  ticks_ = 0;
  timers_.clear();
  tweens_.clear();
  hooks_.clear();
  FrameRegistry::instance().clear();
}

void Scheduler::addTimer(Timer* t) {
  if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Scheduler::removeTimer(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

void Scheduler::addTween(const std::shared_ptr<Tween>& tw) {
  // A replaced tween is only marked as stopped here and leaves the list at the next tick, so
  // adding is possible while tweens step.
  for (auto& other : tweens_)
    if (other->running() && other->key() == tw->key() && other->prop() == tw->prop()) other->stop();
  tweens_.push_back(tw);
}

Timer* Scheduler::earliestTimer() const {
  Timer* best = nullptr;
  for (Timer* t : timers_)
    if (!best || t->dueAt() < best->dueAt() || (t->dueAt() == best->dueAt() && t->sequence() < best->sequence()))
      best = t;
  return best;
}

void Scheduler::runUntil(double t, bool skipStalls) {
  // Only frame ticks are skipped, not timers: going from 1000 to 11000 moves the next tick to
  // 9000, so the last two seconds of frames still run.
  if (skipStalls && t - now_ > 2000 && nextTick_ < t - 2000) nextTick_ = t - 2000;
  for (;;) {
    Timer* next = earliestTimer();
    // At equal times the timer goes before the frame tick.
    bool timerFirst = next && next->dueAt() <= nextTick_;
    double at = timerFirst ? next->dueAt() : nextTick_;
    if (at > t) break;
    // A timer whose due time already lies behind fires at the current time; the clock does not run
    // backwards.
    now_ = std::max(now_, at);
    if (timerFirst) {
      next->fire();
    } else {
      // Moved on before the tick runs, so a callback that asks nextDue() is told about the
      // following tick.
      nextTick_ += kFrameMs;
      tick();
    }
  }
  now_ = std::max(now_, t);
}

void Scheduler::tick() {
  ++ticks_;
  // Tweens first (they may start new tweens while stepping).
  std::vector<std::shared_ptr<Tween>> running = tweens_;
  for (auto& tw : running) tw->step(now_);
  // A tween added during the steps was not in the snapshot; it is running, so it survives this and
  // first steps at the next tick.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& tw) { return !tw->running(); }),
                tweens_.end());
  FrameRegistry::instance().tick();
  // By id, so a hook removed (or added) while the hooks run is safe.
  std::vector<std::uint64_t> ids;
  for (const auto& h : hooks_) ids.push_back(h.id);
  for (std::uint64_t id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const TickHook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    auto fn = it->fn;  // the hook may remove itself while it runs
    fn(now_);
  }
}

bool Scheduler::needsTicks() const {
  for (const auto& tw : tweens_)
    if (tw->running()) return true;
  for (const auto& h : hooks_)
    if (!h.busy || h.busy()) return true;
  return FrameRegistry::instance().busy();
}

double Scheduler::nextDue() const {
  double due = needsTicks() ? nextTick_ : std::numeric_limits<double>::infinity();
  if (Timer* t = earliestTimer()) due = std::min(due, t->dueAt());
  for (const auto& h : hooks_) {
    double at = h.dueAt ? h.dueAt() : std::numeric_limits<double>::infinity();
    if (!(at < due)) continue;
    // The first frame tick at or after the hook's time, and a microsecond more: the ticks' times
    // are sums of kFrameMs, which this product can miss by a rounding error.
    due = at <= nextTick_ ? nextTick_ : nextTick_ + std::ceil((at - nextTick_) / kFrameMs) * kFrameMs + 1e-3;
  }
  return std::max(due, now_);
}

Scheduler::Hook Scheduler::addTickHook(std::function<void(double)> fn, std::function<bool()> busy,
                                       std::function<double()> dueAt) {
  // Ids start at 1, which leaves 0 to mean an empty handle.
  hooks_.push_back({++nextHook_, std::move(fn), std::move(busy), std::move(dueAt)});
  return Hook(nextHook_);
}

Scheduler::Hook& Scheduler::Hook::operator=(Hook&& o) noexcept {
  if (this != &o) {
    reset();
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void Scheduler::Hook::reset() {
  if (id_ == 0) return;
  auto& hooks = Scheduler::instance().hooks_;
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [this](const TickHook& h) { return h.id == id_; }),
              hooks.end());
  id_ = 0;
}
