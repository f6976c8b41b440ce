// HttpResult: how one HTTP request ended, as the caller gets it. A failure is an ordinary
// outcome (never an exception): the reason says what went wrong, the body is kept only for a
// request that succeeded.
#pragma once

#include <string>

namespace net {

struct HttpResult {
  enum class Failure {
    None,        // a 2xx reply, read whole
    Network,     // no connection, a broken transfer, a malformed reply, a bad address
    TimedOut,    // the request's time-out passed
    Security,    // the certificate or the TLS handshake did not check out
    Status,      // the server answered with a status outside 2xx
    TooLarge,    // the body is longer than the cap
    Redirected,  // a redirect to another host or scheme, or too many redirects
  };

  Failure failure = Failure::None;
  long status = 0;      // the HTTP status, when a reply came
  std::string body;     // the reply body, only when the request succeeded
  std::string message;  // a short reason for a failure (for logs of tests; holds no address)

  bool ok() const { return failure == Failure::None; }
};

}  // namespace net
