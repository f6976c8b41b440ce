/*
 * Each request gets an entry in started_ that stays for good; only its open flag changes.
 * complete() closes the entry and queues its result in ready_, which poll() hands over and
 * empties, while cancel() closes it without a result.
 */
#include "tests/support/FakeHttpTransport.h"

#include <algorithm>
#include <utility>

std::vector<std::string> FakeHttpTransport::urls() const {
  std::vector<std::string> out;
  for (const auto& s : started_) out.push_back(s.request.url);
  return out;
}

void FakeHttpTransport::complete(std::size_t index, net::HttpResult result) {
  // An index out of range, or a request already ended or cancelled, is ignored, so an entry yields
  // at most one result.
  if (index >= started_.size() || !started_[index].open) return;
  started_[index].open = false;
  ready_.push_back({started_[index].id, std::move(result)});
}

std::size_t FakeHttpTransport::openCount() const {
  return static_cast<std::size_t>(
      std::count_if(started_.begin(), started_.end(), [](const Started& s) { return s.open; }));
}

net::HttpResult FakeHttpTransport::reply(std::string body, long status) {
  net::HttpResult r;
  r.status = status;
  if (status >= 200 && status < 300) r.body = std::move(body);
  else r.failure = net::HttpResult::Failure::Status;
  return r;
}

net::HttpResult FakeHttpTransport::failure(net::HttpResult::Failure why) {
  net::HttpResult r;
  r.failure = why;
  r.message = "fake failure";
  return r;
}

void FakeHttpTransport::start(std::uint64_t id, const net::HttpRequest& request) {
  // Recorded before the responder is asked, because complete() finds the request by its index in
  // started_.
  started_.push_back({id, request, true});
  if (!responder_) return;
  if (auto r = responder_(request)) complete(started_.size() - 1, std::move(*r));
}

void FakeHttpTransport::cancel(std::uint64_t id) {
  for (auto& s : started_)
    if (s.id == id) s.open = false;
  // A result completed but not yet polled is withdrawn too.
  std::erase_if(ready_, [id](const Finished& f) { return f.id == id; });
}

std::vector<FakeHttpTransport::Finished> FakeHttpTransport::poll() { return std::exchange(ready_, {}); }
