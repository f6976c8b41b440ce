// Scheduler: the app's time. It holds the current time of the loop, the running timers and tweens,
// and runs them in order: runUntil(t) fires every timer due up to t at its own due time, and every
// frame tick (60 a second, fixed) in between, where tweens step, per-frame listeners run, clips move
// a frame and the tick hooks (sound, network) poll. The same code runs on the real clock (the
// desktop) and on a virtual one (tests: advance(3333)). It also tells when it next has work, so
// that the desktop loop sleeps through a still screen instead of waking 60 times a second.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Timer;
class Tween;

class Scheduler {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  static Scheduler& instance();

  double now() const { return now_; }
  // Runs everything due up to time t (ms). On the real clock, `skipStalls` drops the frames of a
  // long stall (a suspended process) instead of replaying them all at once.
  void runUntil(double t, bool skipStalls = false);
  // Virtual time: runs everything due in the next `ms`.
  void advance(double ms) { runUntil(now_ + ms); }
  // Starts again at time 0 with nothing scheduled (tests).
  void reset();
  std::uint64_t ticks() const { return ticks_; }

  // A registered tick hook; destroying or resetting it removes the hook, so a hook never runs
  // after its owner went. reset() of the scheduler drops every hook (the handles then do nothing).
  class Hook {
   public:
    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;
    Hook(Hook&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    Hook& operator=(Hook&& o) noexcept;
    ~Hook() { reset(); }
    void reset();

   private:
    friend class Scheduler;
    explicit Hook(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
  };
  // Hooks run at every frame tick after the display work (sound completion, network polling).
  // `busy` tells whether the hook has work now (a sound to wait for); a hook without one always has.
  // `dueAt` tells when an idle hook next has work (the end of a song); the tick at or after that
  // time is then due, so a sleeping loop wakes for it.
  [[nodiscard]] Hook addTickHook(std::function<void(double)> fn, std::function<bool()> busy = {},
                                 std::function<double()> dueAt = {});
  std::size_t tickHookCount() const { return hooks_.size(); }

  // Whether the next frame tick has anything to do: a running tween, a per-frame listener, a
  // clip playing on stage, or a busy tick hook.
  bool needsTicks() const;
  // When work is next due: the next frame tick while anything needs ticks, or else the earliest
  // timer or the tick that serves a hook's due time; infinity when nothing is scheduled. Never
  // earlier than now().
  double nextDue() const;

  // Used by Timer and Tween.
  void addTimer(Timer* t);
  void removeTimer(Timer* t);
  std::uint64_t nextSequence() { return ++seq_; }
  void addTween(const std::shared_ptr<Tween>& tw);

 private:
  void tick();
  Timer* earliestTimer() const;
  double now_ = 0;
  double nextTick_ = kFrameMs;
  std::uint64_t ticks_ = 0;
  std::uint64_t seq_ = 0;
  std::vector<Timer*> timers_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  struct TickHook {
    std::uint64_t id;
    std::function<void(double)> fn;
    std::function<bool()> busy;
    std::function<double()> dueAt;
  };
  std::vector<TickHook> hooks_;
  std::uint64_t nextHook_ = 0;
};
