// CurlTransport: the HTTP transport over libcurl's multi interface. Every transfer runs inside one
// multi handle that poll() moves on without blocking; nothing runs on a thread of ours. Only http
// and https are spoken, certificates and host names are always verified (against the system's
// authorities, or against the file given for tests), and curl's own redirect following is off: a
// redirect is followed here only to the same scheme, host and port, at most three times; any other
// ends the request as redirected. A reply outside 2xx, a body over the request's cap and a transfer
// past the request's time-out all end the request as failed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "runtime/net/HttpTransport.h"

namespace net {

class CurlTransport : public HttpTransport {
 public:
  // `caFile`: a PEM file of the authorities to trust instead of the system's (tests).
  explicit CurlTransport(std::string caFile = {});
  ~CurlTransport() override;

  void start(std::uint64_t id, const HttpRequest& request) override;
  void cancel(std::uint64_t id) override;
  std::vector<Finished> poll() override;
  void wait(int maxMs) override;

 private:
  struct Transfer;
  struct MultiDeleter {
    void operator()(CURLM* m) const;
  };
  bool configure(Transfer& t, const std::string& url);
  void finish(Transfer& t, CURLcode code, std::vector<Finished>& out);

  std::string caFile_;
  std::unique_ptr<CURLM, MultiDeleter> multi_;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> early_;
};

}  // namespace net
