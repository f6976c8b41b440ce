/*
 * Moves a simulated clock by hand and checks what the shared Scheduler runs on the way: timers at
 * their due times, and frame listeners, tweens and hooks on ticks. The fixture tests register
 * work, call advance with milliseconds, then look at the effects. needsTicks and nextDue are
 * checked as the other side of this, telling whether per-frame work is pending and when something
 * is next due. The easing curves need no clock, so they are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Scheduler.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class SchedulerTest : public ::testing::Test {
 protected:
  // The scheduler is a singleton that outlives each test, so it is reset on both sides: the
  // expected times count from 0.
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override { Scheduler::instance().reset(); }
  Scheduler& s = Scheduler::instance();
};

TEST_F(SchedulerTest, TimersFireAtTheirOwnTimesInOrder) {
  std::vector<std::pair<int, double>> fired;
  Timer a(100, 3), b(250, 1);
  // The handler records now() during the call: one advance(1000) must show each timer its own due
  // time, not the end of the span.
  a.on("timer", [&](Event&) { fired.push_back({1, s.now()}); });
  b.on("timer", [&](Event&) { fired.push_back({2, s.now()}); });
  int completes = 0;
  a.on("timerComplete", [&](Event&) { ++completes; });
  a.start();
  b.start();
  s.advance(1000);
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[0], std::make_pair(1, 100.0));
  EXPECT_EQ(fired[1], std::make_pair(1, 200.0));
  EXPECT_EQ(fired[2], std::make_pair(2, 250.0));
  EXPECT_EQ(fired[3], std::make_pair(1, 300.0));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(a.running());
}

TEST_F(SchedulerTest, DestroyedOrStoppedTimersNeverFire) {
  int n = 0;
  // With no repeat count the timer goes on: 120 ms gives firings at 50 and 100, and it is still
  // running when destroyed.
  auto t = std::make_unique<Timer>(50);
  t->on("timer", [&](Event&) { ++n; });
  t->start();
  s.advance(120);
  EXPECT_EQ(n, 2);
  t.reset();
  s.advance(500);
  EXPECT_EQ(n, 2);
  Timer u(10);
  u.on("timer", [&](Event&) {
    // Stopping from inside its own handler must hold at once; otherwise the 10 ms timer would fire
    // again within the 100 ms.
    u.stop();
    ++n;
  });
  u.start();
  s.advance(100);
  EXPECT_EQ(n, 3);
}

TEST_F(SchedulerTest, SixtyTicksASecond) {
  auto o = make<Sprite>();
  int frames = 0;
  // The sprite is on no stage, yet its listener is called for each tick inside the single advance.
  o->onEnterFrame([&](Event&) { ++frames; });
  s.advance(1000);
  EXPECT_EQ(frames, 60);
}

TEST_F(SchedulerTest, TweenEasesAndFinishesAndTheLastOnAPropertyWins) {
  auto o = make<Sprite>();
  auto t1 = Tween::start(o, Tween::Prop::Alpha, 1, 0.37, 0.3);
  EXPECT_DOUBLE_EQ(o->alpha(), 1);
  // Tween durations are in seconds, advance takes milliseconds: 150 is half of 0.3 s, so alpha is
  // near 0.685.
  s.advance(150);
  EXPECT_NEAR(o->alpha(), 1 - 0.63 * 0.5, 0.03);
  auto t2 = Tween::start(o, Tween::Prop::Alpha, o->alpha(), 1, 0.3);
  // The older tween ends as soon as the new one starts, before any tick.
  EXPECT_FALSE(t1->running());
  int finished = 0;
  t2->on("motionFinish", [&](Event&) { ++finished; });
  s.advance(400);
  EXPECT_DOUBLE_EQ(o->alpha(), 1);
  EXPECT_EQ(finished, 1);
  // A tween on another property runs beside it.
  auto tx = Tween::start(o, Tween::Prop::X, 0, 100, 1, Ease::StrongOut);
  auto ty = Tween::start(o, Tween::Prop::Y, 0, 100, 1, Ease::RegularIn);
  s.advance(500);
  EXPECT_TRUE(tx->running() && ty->running());
  EXPECT_GT(o->x(), 90);       // quintic out: almost there at half time
  EXPECT_NEAR(o->y(), 25, 2);  // quadratic in: a quarter
}

TEST_F(SchedulerTest, TweenOfADeadTargetEndsQuietly) {
  auto o = make<Sprite>();
  auto t = Tween::start(o, Tween::Prop::Alpha, 1, 0, 1);
  // This drops the test's reference to the sprite. Only 100 of the tween's 1000 ms then pass, so
  // it can stop only because its target is gone.
  o.reset();
  s.advance(100);
  EXPECT_FALSE(t->running());
}

TEST_F(SchedulerTest, NextDueIsTheNextTickOnlyWhileSomethingStepsPerFrame) {
  auto still = [&] { return !s.needsTicks() && std::isinf(s.nextDue()); };
  s.advance(100);
  EXPECT_TRUE(still()) << "nothing scheduled: no work is due";

  Timer t(300, 1);
  t.start();
  EXPECT_FALSE(s.needsTicks());
  // Started at 100 with a 300 ms delay, hence 400: nextDue is an absolute time, not a wait.
  EXPECT_DOUBLE_EQ(s.nextDue(), 400) << "a still screen with a timer: the timer";

  auto o = make<Sprite>();
  auto id = o->onEnterFrame([](Event&) {});
  EXPECT_TRUE(s.needsTicks());
  EXPECT_NEAR(s.nextDue(), 6 * Scheduler::kFrameMs, 1e-9) << "a per-frame listener: the next tick";
  o->off(id);
  EXPECT_DOUBLE_EQ(s.nextDue(), 400) << "the listener gone: back to the timer";

  auto tw = Tween::start(o, Tween::Prop::X, 0, 10, 0.05);
  EXPECT_TRUE(s.needsTicks());
  s.advance(100);
  EXPECT_FALSE(tw->running());
  EXPECT_DOUBLE_EQ(s.nextDue(), 400) << "the tween over";

  bool soundPlays = true;
  // The second callable is asked again at each query, so flipping the flag is enough to change
  // needsTicks.
  Scheduler::Hook hook = s.addTickHook([](double) {}, [&] { return soundPlays; });
  EXPECT_TRUE(s.needsTicks()) << "a hook with work";
  soundPlays = false;
  EXPECT_FALSE(s.needsTicks()) << "a hook without";

  s.advance(300);
  EXPECT_TRUE(still()) << "the timer fired";
}

TEST_F(SchedulerTest, AClipNeedsTicksOnlyWhilePlayingOnStage) {
  auto stage = make<Stage>();
  auto clip = make<Clip>();
  clip->setTotalFrames(3);
  clip->play();
  EXPECT_FALSE(s.needsTicks()) << "off stage a clip does not move";
  stage->addChild(clip);
  EXPECT_TRUE(s.needsTicks());
  clip->stop();
  EXPECT_FALSE(s.needsTicks());
}

TEST_F(SchedulerTest, TickHooksGoWithTheirHandleEvenWhileTheHooksRun) {
  std::vector<int> ran;
  // The handle exists, still empty, before the first hook is added, so that hook's callback can
  // capture it and destroy it later.
  auto second = std::make_unique<Scheduler::Hook>();
  Scheduler::Hook first = s.addTickHook([&](double) {
    ran.push_back(1);
    second.reset();  // the owner of the next hook goes during the tick
  });
  *second = s.addTickHook([&](double) { ran.push_back(2); });
  s.advance(Scheduler::kFrameMs);
  EXPECT_EQ(ran, std::vector<int>{1});
  first.reset();
  s.advance(Scheduler::kFrameMs);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(s.tickHookCount(), 0u);
}

TEST(Ease, EndsAndMiddles) {
  for (Ease e : {Ease::Linear, Ease::RegularIn, Ease::RegularOut, Ease::RegularInOut, Ease::StrongIn, Ease::StrongOut,
                 Ease::StrongInOut}) {
    EXPECT_DOUBLE_EQ(ease(e, 0), 0);
    EXPECT_DOUBLE_EQ(ease(e, 1), 1);
  }
  EXPECT_DOUBLE_EQ(ease(Ease::RegularInOut, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(ease(Ease::StrongInOut, 0.5), 0.5);
  // Quintic: 0.5 to the fifth power is 1/32.
  EXPECT_DOUBLE_EQ(ease(Ease::StrongIn, 0.5), 1.0 / 32);
}
