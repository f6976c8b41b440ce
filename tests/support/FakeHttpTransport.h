// FakeHttpTransport: an HTTP transport for unit tests that never touches the network. It records
// every request started, and ends each one with the outcome the test gives: either at once from a
// responder, or later by complete(). Like a real transport it reports only in poll().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/net/HttpTransport.h"

class FakeHttpTransport : public net::HttpTransport {
 public:
  struct Started {
    std::uint64_t id = 0;
    net::HttpRequest request;
    bool open = true;  // not yet ended or cancelled
  };
  // Answers a request as it starts, or nothing to leave it open for complete().
  using Responder = std::function<std::optional<net::HttpResult>(const net::HttpRequest&)>;

  void setResponder(Responder r) { responder_ = std::move(r); }
  const std::vector<Started>& started() const { return started_; }
  std::vector<std::string> urls() const;
  // Ends the open request `index` (in starting order) with `result` at the next poll().
  void complete(std::size_t index, net::HttpResult result);
  std::size_t openCount() const;

  static net::HttpResult reply(std::string body, long status = 200);
  static net::HttpResult failure(net::HttpResult::Failure why = net::HttpResult::Failure::Network);

  void start(std::uint64_t id, const net::HttpRequest& request) override;
  void cancel(std::uint64_t id) override;
  std::vector<Finished> poll() override;
  void wait(int) override {}

 private:
  Responder responder_;
  std::vector<Started> started_;
  std::vector<Finished> ready_;
};
