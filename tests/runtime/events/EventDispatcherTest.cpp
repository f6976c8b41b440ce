/*
 * Checks that dispatch holds up while its listeners change the very thing being dispatched:
 * adding, removing, or destroying the dispatcher. Listeners run in the order they were added. The
 * last case uses display objects, where a bubbling event climbs from its target through the
 * parents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/display/Container.h"
#include "runtime/events/EventDispatcher.h"

TEST(EventDispatcher, ListenersAddedOrRemovedDuringDispatchAreSafe) {
  EventDispatcher d;
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference and reads it only at
  // dispatch, when the id has been filled in.
  ListenerId second = 0;
  d.on("x", [&](Event&) {
    calls.push_back(1);
    d.off(second);                                   // removed before it runs: not called
    d.on("x", [&](Event&) { calls.push_back(9); });  // added meanwhile: runs next time
  });
  second = d.on("x", [&](Event&) { calls.push_back(2); });
  d.dispatch("x");
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  d.dispatch("x");
  // The second round calls the 9 added in the first and adds another, which again has to wait.
  EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(EventDispatcher, OnceListenersRunOnceAndSubscriptionsEndWithTheirOwner) {
  EventDispatcher d;
  int once = 0, sub = 0;
  d.once("x", [&](Event&) { ++once; });
  {
    // The subscription ends with this block, so it hears two of the three dispatches.
    Subscription s = d.subscribe("x", [&](Event&) { ++sub; });
    d.dispatch("x");
    d.dispatch("x");
  }
  d.dispatch("x");
  EXPECT_EQ(once, 1);
  EXPECT_EQ(sub, 2);
  EXPECT_FALSE(d.hasListener("x"));
}

TEST(EventDispatcher, SubscriptionOutlivingItsDispatcherIsHarmless) {
  Subscription s;
  {
    EventDispatcher d;
    s = d.subscribe("x", [](Event&) {});
    EXPECT_TRUE(s.active());
  }
  EXPECT_FALSE(s.active());
  s.reset();
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
  auto d = std::make_unique<EventDispatcher>();
  int after = 0;
  // The dispatcher is gone while its own dispatch is still running, so dispatch must not touch the
  // object after this returns.
  d->on("x", [&](Event&) { d.reset(); });
  d->on("x", [&](Event&) { ++after; });
  d->dispatch("x");
  EXPECT_FALSE(d);
}

TEST(DisplayEvents, BubbleFromTargetToRootAndStop) {
  auto root = make<Sprite>(), mid = make<Sprite>(), leaf = make<Sprite>();
  root->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> seen;
  for (auto* o : {root.get(), mid.get(), leaf.get()})
    o->on("tap", [&, o](Event& e) {
      seen.push_back(o == root.get() ? "root" : o == mid.get() ? "mid" : "leaf");
      // The target stays the leaf all the way up; only currentTarget changes with each object.
      EXPECT_EQ(e.target, leaf.get());
      EXPECT_EQ(e.currentTarget, o);
    });
  // The second argument makes the event bubble.
  Event e("tap", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "mid", "root"}));
  seen.clear();
  mid->on("stop", [](Event& e) { e.stopPropagation(); });
  root->on("stop", [&](Event&) { seen.push_back("root"); });
  Event s("stop", true);
  leaf->dispatchEvent(s);
  EXPECT_TRUE(seen.empty());
}
