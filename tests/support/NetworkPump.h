// Runs the loop on virtual time, a frame at a time, while waiting on the real network in between,
// until `done` holds or `maxMs` of real time passed. Answers whether `done` holds.
#pragma once

#include <chrono>
#include <functional>

#include "runtime/net/HttpService.h"
#include "runtime/time/Scheduler.h"

inline bool pumpNetworkUntil(net::HttpService& service, const std::function<bool()>& done, int maxMs = 20000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!done() && std::chrono::steady_clock::now() < end) {
    service.waitForNetwork(5);
    Scheduler::instance().advance(Scheduler::kFrameMs);
  }
  return done();
}
