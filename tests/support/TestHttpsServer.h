// TestHttpsServer: an HTTPS server on 127.0.0.1 (a free port) for tests of the network code, with
// a certificate of its own that clients take as their authority (caFile()). Every request goes to
// the handler the test gives, on the server's threads. It serves only loopback, and stops by itself
// after a bounded lifetime should a test never get to destroy it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificate.h"

class TestHttpsServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // `keepAlive`: requests served on one connection before the server closes it.
  explicit TestHttpsServer(Handler handler, std::chrono::milliseconds lifetime = std::chrono::seconds(60),
                           std::size_t keepAlive = 5);
  ~TestHttpsServer();
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  // "https://127.0.0.1:PORT/".
  std::string baseUrl() const;
  // The same server under the other loopback name, for redirects to another host.
  std::string otherHostUrl() const;
  std::string caFile() const { return cert_.caFile(); }
  // The path and query of every request received so far, in order.
  std::vector<std::string> targets() const;
  // For a handler that answers late: waits up to `max`, or until the server is being stopped.
  void stall(std::chrono::milliseconds max);

 private:
  TestCertificate cert_;
  httplib::SSLServer server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopNow_;
  bool stopping_ = false;
  std::vector<std::string> targets_;
  std::thread listener_;
  std::thread watchdog_;
};
