// HttpService: HTTP GET requests for the game, polled by the loop. get() starts a request and
// answers a handle; the reply (or the failure) is handed to the callback at a frame tick after the
// call that started it, never inside it, on the game's thread. The service's tick hook is busy only
// while requests run, so an idle loop still sleeps. Destroying a request's handle drops the request
// and its callback, so a callback never outlives its owner.
//
// Every request gets the service's time-out and body cap. The process-wide service (current())
// talks through libcurl with the system's certificate authorities; tests install one over a fake
// transport or over libcurl with their own authority.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/HttpResult.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/time/Scheduler.h"

namespace net {

class HttpService {
 public:
  struct Options {
    double timeoutMs = 15000;
    std::size_t maxBodyBytes = 256 * 1024;
  };
  using Callback = std::function<void(const HttpResult&)>;

  // A running request. Destroying or resetting it drops the request; it does nothing once the
  // request has ended or the service is gone.
  class Request {
   public:
    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    Request(Request&& o) noexcept;
    Request& operator=(Request&& o) noexcept;
    ~Request() { reset(); }
    void reset();
    // Whether the request still waits for its reply.
    bool pending() const;

   private:
    friend class HttpService;
    struct Core;
    Request(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<Core> core_;
    std::uint64_t id_ = 0;
  };

  explicit HttpService(std::unique_ptr<HttpTransport> transport);
  HttpService(std::unique_ptr<HttpTransport> transport, Options options);
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;
  ~HttpService();

  // Starts a GET of `url`; `done` runs once with the outcome at a later tick.
  [[nodiscard]] Request get(const std::string& url, Callback done);
  // Requests waiting for their reply.
  std::size_t pending() const;
  // Hands the ended requests to their callbacks (the tick hook calls it at every tick while busy).
  void poll();
  // Blocks for at most `maxMs` until the transport has work (tests and benchmarks on virtual time).
  void waitForNetwork(int maxMs);

  // The process-wide service: libcurl with the system's authorities, made on first use.
  static HttpService& current();
  // Replaces the process-wide service (tests); nullptr puts a fresh libcurl one back on next use.
  static void install(std::unique_ptr<HttpService> service);

 private:
  std::shared_ptr<Request::Core> core_;
  Options options_;
  Scheduler::Hook hook_;
};

}  // namespace net
