#include "runtime/net/HttpService.h"

#include <utility>

#include "runtime/net/CurlTransport.h"

namespace net {

// What the service and its handles share: the transport and the callbacks of running requests.
struct HttpService::Request::Core {
  std::unique_ptr<HttpTransport> transport;
  std::map<std::uint64_t, Callback> waiting;
  // Requests that ended before they reached the transport, handed over at the next tick.
  std::vector<HttpTransport::Finished> refused;
  std::uint64_t nextId = 0;

  void drop(std::uint64_t id) {
    if (waiting.erase(id) == 0) return;
    std::erase_if(refused, [id](const HttpTransport::Finished& f) { return f.id == id; });
    transport->cancel(id);
  }
};

HttpService::Request::Request(Request&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}

HttpService::Request& HttpService::Request::operator=(Request&& o) noexcept {
  if (this != &o) {
    reset();
    core_ = std::move(o.core_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void HttpService::Request::reset() {
  if (auto core = core_.lock(); core && id_ != 0) core->drop(id_);
  core_.reset();
  id_ = 0;
}

bool HttpService::Request::pending() const {
  auto core = core_.lock();
  return core && id_ != 0 && core->waiting.count(id_) != 0;
}

HttpService::HttpService(std::unique_ptr<HttpTransport> transport) : HttpService(std::move(transport), Options{}) {}

HttpService::HttpService(std::unique_ptr<HttpTransport> transport, Options options)
    : core_(std::make_shared<Request::Core>()), options_(options) {
  core_->transport = std::move(transport);
}

HttpService::~HttpService() {
  for (const auto& [id, done] : core_->waiting) core_->transport->cancel(id);
}

HttpService::Request HttpService::get(const std::string& url, Callback done) {
  // The tick hook is registered again whenever the service goes from idle to busy, so a scheduler
  // that was reset in between (tests) still polls it.
  if (core_->waiting.empty())
    hook_ = Scheduler::instance().addTickHook([this](double) { poll(); }, [this] { return pending() != 0; });
  std::uint64_t id = ++core_->nextId;
  core_->waiting.emplace(id, std::move(done));
  if (url.empty()) {
    HttpResult r;
    r.failure = HttpResult::Failure::Network;
    r.message = "no address";
    core_->refused.push_back({id, std::move(r)});
  } else {
    core_->transport->start(id, HttpRequest{url, options_.timeoutMs, options_.maxBodyBytes});
  }
  return Request(core_, id);
}

std::size_t HttpService::pending() const { return core_->waiting.size(); }

void HttpService::poll() {
  if (core_->waiting.empty()) return;
  std::vector<HttpTransport::Finished> ended = std::exchange(core_->refused, {});
  for (auto& f : core_->transport->poll()) ended.push_back(std::move(f));
  // A callback may start or drop other requests, or destroy the service: the core is held for the
  // loop and every callback is looked up again before it runs.
  std::shared_ptr<Request::Core> core = core_;
  for (auto& f : ended) {
    auto it = core->waiting.find(f.id);
    if (it == core->waiting.end()) continue;
    Callback done = std::move(it->second);
    core->waiting.erase(it);
    if (done) done(f.result);
  }
}

void HttpService::waitForNetwork(int maxMs) {
  if (!core_->waiting.empty() && core_->refused.empty()) core_->transport->wait(maxMs);
}

namespace {
std::unique_ptr<HttpService>& processService() {
  static std::unique_ptr<HttpService> service;
  return service;
}
}  // namespace

HttpService& HttpService::current() {
  auto& s = processService();
  if (!s) s = std::make_unique<HttpService>(std::make_unique<CurlTransport>());
  return *s;
}

void HttpService::install(std::unique_ptr<HttpService> service) { processService() = std::move(service); }

}  // namespace net
