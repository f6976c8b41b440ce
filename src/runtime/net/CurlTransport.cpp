/*
 * Runs HTTP requests side by side on one curl multi handle and hands their results out through
 * poll(). start() sets a request up and configure() adds its easy handle to the multi handle;
 * poll() lets curl move data and passes each ended transfer to finish(), which either appends a
 * result or sends the same transfer on to a redirect's target. Requests that fail in start() wait
 * in early_ for the next poll(), so callers receive every failure the same way.
 */
#include "runtime/net/CurlTransport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace net {

namespace {

constexpr int kMaxRedirects = 3;

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Owns a string that curl_url_get allocated, which has to be released with curl_free. Copying is
// off because two owners would free it twice.
struct CurlString {
  char* p = nullptr;
  CurlString() = default;
  CurlString(const CurlString&) = delete;
  CurlString& operator=(const CurlString&) = delete;
  ~CurlString() { curl_free(p); }
};

// The scheme, host and port of `url` as curl reads them; empty when it does not parse.
std::string origin(const char* url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u || !url || curl_url_set(u.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return {};
  CurlString scheme, host, port;
  // A URL without a port gets its scheme's default, so https with no port and https with 443
  // compare equal, while http and https on one host differ.
  if (curl_url_get(u.get(), CURLUPART_SCHEME, &scheme.p, 0) != CURLUE_OK ||
      curl_url_get(u.get(), CURLUPART_HOST, &host.p, 0) != CURLUE_OK ||
      curl_url_get(u.get(), CURLUPART_PORT, &port.p, CURLU_DEFAULT_PORT) != CURLUE_OK)
    return {};
  return std::string(scheme.p) + "://" + host.p + ":" + port.p;
}

HttpResult failed(HttpResult::Failure why, std::string message, long status = 0) {
  HttpResult r;
  r.failure = why;
  r.status = status;
  r.message = std::move(message);
  return r;
}

double steadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// curl keeps a raw pointer to this object for the write callback, so it must stay at one address
// while its handle is in use; the map therefore holds it through a unique_ptr.
struct CurlTransport::Transfer {
  struct EasyDeleter {
    void operator()(CURL* e) const { curl_easy_cleanup(e); }
  };
  std::uint64_t id = 0;
  HttpRequest request;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::string body;
  bool overflow = false;
  int redirects = 0;
  double startedMs = 0;  // redirects share the request's one time-out
};

void CurlTransport::MultiDeleter::operator()(CURLM* m) const { curl_multi_cleanup(m); }

CurlTransport::CurlTransport(std::string caFile) : caFile_(std::move(caFile)) {
  // The static makes global initialisation run once per process. If it fails, multi_ stays null
  // and start() turns each request into an early failure.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (initialised) multi_.reset(curl_multi_init());
}

CurlTransport::~CurlTransport() {
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_.get(), t->easy.get());
}

bool CurlTransport::configure(Transfer& t, const std::string& url) {
  CURL* e = t.easy.get();
  double left = t.request.timeoutMs - (steadyMs() - t.startedMs);
  // With a 10000 ms limit and 4000 ms already spent, a redirect gets 6000. The floor of 1 matters
  // because curl reads a time-out of 0 as unset, not as expired.
  long timeout = std::max(1L, static_cast<long>(std::ceil(left)));
  curl_write_callback sink = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* tr = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (tr->body.size() + n > tr->request.maxBodyBytes) {
      // Refusing the data makes curl report a plain write error, so this flag is what lets
      // finish() answer TooLarge. A body of exactly maxBodyBytes still passes.
      tr->overflow = true;
      return CURL_WRITEFUNC_ERROR;
    }
    tr->body.append(data, n);
    return n;
  };
  // A single refused option fails the whole request, so none runs with part of its settings.
  // Following is off in curl because finish() checks each redirect itself.
  bool ok =
      curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes)) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
      curl_easy_setopt(e, CURLOPT_USERAGENT, "Vexilune") == CURLE_OK;
  if (ok && !caFile_.empty()) ok = curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str()) == CURLE_OK;
  return ok && curl_multi_add_handle(multi_.get(), e) == CURLM_OK;
}

void CurlTransport::start(std::uint64_t id, const HttpRequest& request) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = request;
  t->startedMs = steadyMs();
  if (multi_) t->easy.reset(curl_easy_init());
  if (!t->easy || !configure(*t, request.url)) {
    early_.push_back({id, failed(HttpResult::Failure::Network, "the request could not be started")});
    return;
  }
  transfers_.emplace(id, std::move(t));
}

void CurlTransport::cancel(std::uint64_t id) {
  // A failure still queued is dropped as well, so a cancelled id does not turn up in the next
  // poll().
  std::erase_if(early_, [id](const Finished& f) { return f.id == id; });
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(multi_.get(), it->second->easy.get());
  transfers_.erase(it);
}

void CurlTransport::finish(Transfer& t, CURLcode code, std::vector<Finished>& out) {
  CURL* e = t.easy.get();
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  using F = HttpResult::Failure;
  if (code == CURLE_OK && status >= 300 && status < 400) {
    char* location = nullptr;
    // With following switched off, curl gives here the absolute URL it would have gone to, or
    // null. The string belongs to the handle, hence the copy into `next` before the handle is
    // configured again.
    curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location);
    char* here = nullptr;
    curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &here);
    std::string next = location ? location : "";
    std::string from = origin(here);
    if (next.empty() || from.empty() || origin(next.c_str()) != from) {
      out.push_back({t.id, failed(F::Redirected, "redirected to another host", status)});
      return;
    }
    // The first three redirects are followed; the fourth raises the count to 4 and ends the
    // request.
    if (++t.redirects > kMaxRedirects) {
      out.push_back({t.id, failed(F::Redirected, "too many redirects", status)});
      return;
    }
    // A finished handle stays in the multi handle until removed, and configure() could not add it
    // a second time. The redirect's own body is cleared so it neither precedes the final one nor
    // counts towards its size limit.
    curl_multi_remove_handle(multi_.get(), e);
    t.body.clear();
    if (!configure(t, next)) out.push_back({t.id, failed(F::Network, "the redirect could not be followed")});
    return;
  }
  if (code == CURLE_OK && (status < 200 || status >= 300)) {
    out.push_back({t.id, failed(F::Status, "status " + std::to_string(status), status)});
    return;
  }
  if (code == CURLE_OK) {
    HttpResult r;
    r.status = status;
    r.body = std::move(t.body);
    out.push_back({t.id, std::move(r)});
    return;
  }
  F why = F::Network;
  if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) why = F::TooLarge;
  else if (code == CURLE_OPERATION_TIMEDOUT) why = F::TimedOut;
  else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
           code == CURLE_SSL_CACERT_BADFILE || code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_ISSUER_ERROR)
    why = F::Security;
  out.push_back({t.id, failed(why, curl_easy_strerror(code), status)});
}

std::vector<CurlTransport::Finished> CurlTransport::poll() {
  std::vector<Finished> out = std::exchange(early_, {});
  if (!multi_ || transfers_.empty()) return out;
  int running = 0;
  curl_multi_perform(multi_.get(), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    // Both fields are copied before finish() runs, since removing a handle from the multi handle
    // invalidates the message.
    CURLcode code = msg->data.result;
    auto it =
        std::find_if(transfers_.begin(), transfers_.end(), [e](const auto& kv) { return kv.second->easy.get() == e; });
    if (it == transfers_.end()) continue;
    // A longer list means finish() produced a result and the transfer is over. An unchanged one
    // means it was sent on to a redirect and must stay in the map under the same id.
    std::size_t before = out.size();
    finish(*it->second, code, out);
    if (out.size() != before) {
      curl_multi_remove_handle(multi_.get(), e);
      transfers_.erase(it);
    }
  }
  return out;
}

void CurlTransport::wait(int maxMs) {
  // Returns at once when early results are waiting, so they are not held back by the sleep.
  // Otherwise it sleeps until there is activity or maxMs has passed; finished transfers are still
  // collected by poll().
  if (!multi_ || transfers_.empty() || !early_.empty()) return;
  int fds = 0;
  curl_multi_poll(multi_.get(), nullptr, 0, std::max(0, maxMs), &fds);
}

}  // namespace net
