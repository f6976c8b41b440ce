/*
 * Drives the HTTP service with a fake transport and checks when callbacks run. A reply may be
 * ready at once, but it is delivered from a scheduler tick, and the handle returned by get decides
 * whether the callback may still run. Time moves only when a test advances the scheduler.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/net/HttpService.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FakeHttpTransport.h"

using net::HttpResult;
using net::HttpService;

class HttpServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override { Scheduler::instance().reset(); }

  HttpService makeService(HttpService::Options o = {}) {
    auto t = std::make_unique<FakeHttpTransport>();
    // The service takes ownership of the transport, so this raw pointer is kept for the test's use
    // and is valid only as long as that service lives.
    fake = t.get();
    return HttpService(std::move(t), o);
  }
  FakeHttpTransport* fake = nullptr;
};

TEST_F(HttpServiceTest, RepliesArriveAtALaterTickNeverInsideGet) {
  auto service = makeService({250, 99});
  FakeHttpTransport* f = fake;
  f->setResponder([](const net::HttpRequest&) { return FakeHttpTransport::reply("a=1"); });
  std::vector<std::string> got;
  auto req = service.get("https://example.invalid/x", [&](const HttpResult& r) { got.push_back(r.body); });
  // The responder has an answer ready for the request, yet nothing may be reported before the
  // scheduler advances.
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(req.pending());
  ASSERT_EQ(f->started().size(), 1u);
  EXPECT_EQ(f->started()[0].request.timeoutMs, 250);
  EXPECT_EQ(f->started()[0].request.maxBodyBytes, 99u);
  Scheduler::instance().advance(Scheduler::kFrameMs);
  EXPECT_EQ(got, std::vector<std::string>{"a=1"});
  EXPECT_FALSE(req.pending());
  // An empty address fails as an ordinary outcome, also only at a tick.
  HttpResult failed;
  auto bad = service.get("", [&](const HttpResult& r) { failed = r; });
  // A default result counts as ok, so this shows that the callback has not yet overwritten it.
  EXPECT_TRUE(failed.ok());
  Scheduler::instance().advance(Scheduler::kFrameMs);
  EXPECT_EQ(failed.failure, HttpResult::Failure::Network);
}

TEST_F(HttpServiceTest, TheLoopTicksOnlyWhileARequestRuns) {
  Scheduler& s = Scheduler::instance();
  auto service = makeService();
  EXPECT_FALSE(s.needsTicks());
  int done = 0;
  auto req = service.get("https://example.invalid/", [&](const HttpResult&) { ++done; });
  EXPECT_TRUE(s.needsTicks());
  s.advance(100);
  // Ticks alone finish nothing; the request stays open until the fake completes it.
  EXPECT_EQ(done, 0);
  fake->complete(0, FakeHttpTransport::failure(HttpResult::Failure::TimedOut));
  s.advance(Scheduler::kFrameMs);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.needsTicks());
  EXPECT_EQ(s.nextDue(), std::numeric_limits<double>::infinity());
}

TEST_F(HttpServiceTest, ADroppedHandleCancelsAndItsCallbackNeverRuns) {
  auto service = makeService();
  int done = 0;
  {
    auto req = service.get("https://example.invalid/a", [&](const HttpResult&) { ++done; });
    // The reply is already waiting when the handle goes out of scope, so dropping the handle must
    // discard finished results as well as running requests.
    fake->complete(0, FakeHttpTransport::reply("x"));
  }
  EXPECT_FALSE(fake->started()[0].open);
  Scheduler::instance().advance(50);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(service.pending(), 0u);
}

TEST_F(HttpServiceTest, ACallbackMayStartTheNextRequestWhichEndsOnALaterTick) {
  auto service = makeService();
  fake->setResponder([](const net::HttpRequest& r) { return FakeHttpTransport::reply(r.url); });
  std::vector<std::pair<std::string, std::uint64_t>> got;
  // Declared outside the callback because a handle local to it would be destroyed on return and
  // cancel the second request.
  HttpService::Request second;
  auto first = service.get("one", [&](const HttpResult& r) {
    got.push_back({r.body, Scheduler::instance().ticks()});
    second = service.get("two", [&](const HttpResult& r2) { got.push_back({r2.body, Scheduler::instance().ticks()}); });
  });
  Scheduler::instance().advance(100);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].first, "two");
  // Both replies are available at once, so the differing tick numbers show that a request started
  // in a callback waits for a later tick.
  EXPECT_GT(got[1].second, got[0].second);
}

TEST_F(HttpServiceTest, HandlesOutliveTheirServiceHarmlessly) {
  HttpService::Request req;
  {
    auto service = makeService();
    // The service is destroyed at the end of this block while the handle lives on, so the handle
    // must not reach back into it.
    req = service.get("x", [](const HttpResult&) {});
  }
  EXPECT_FALSE(req.pending());
  req.reset();
}
