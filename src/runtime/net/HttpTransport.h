// HttpTransport: the part of the HTTP service that moves the bytes. The service hands it
// requests, each under an id of its own, and asks it at every frame tick which ones ended. A
// transport never reports inside start(): whatever happens, the request ends in a later poll().
// The desktop uses libcurl (CurlTransport); tests use a scripted fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/net/HttpResult.h"

namespace net {

struct HttpRequest {
  std::string url;
  double timeoutMs = 15000;
  std::size_t maxBodyBytes = 256 * 1024;
};

class HttpTransport {
 public:
  struct Finished {
    std::uint64_t id = 0;
    HttpResult result;
  };

  HttpTransport() = default;
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;
  virtual ~HttpTransport() = default;

  // Starts `request`; its end is reported by a later poll() under `id`.
  virtual void start(std::uint64_t id, const HttpRequest& request) = 0;
  // Drops a request still running; it is never reported.
  virtual void cancel(std::uint64_t id) = 0;
  // Moves the running transfers on without blocking and answers the ones that ended since the
  // last call.
  virtual std::vector<Finished> poll() = 0;
  // Blocks for at most `maxMs` until a running transfer has something to do (tests and benchmarks
  // that run the loop on virtual time and wait for the network in between).
  virtual void wait(int maxMs) = 0;
};

}  // namespace net
