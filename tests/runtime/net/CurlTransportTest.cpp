/*
 * Sends real HTTPS requests through the curl transport to a local test server and checks which
 * outcome each reply or fault turns into. The server picks its behaviour from the request path. A
 * fetch starts the request, pumps the network until the callback has run, and hands back the
 * result, so the tests read as if the calls were blocking.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "runtime/net/CurlTransport.h"
#include "runtime/net/HttpService.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/NetworkPump.h"
#include "tests/support/TestHttpsServer.h"

using net::HttpResult;
using net::HttpService;
using F = HttpResult::Failure;

namespace {

void serve(TestHttpsServer& server, const httplib::Request& req, httplib::Response& res) {
  const std::string& p = req.path;
  if (p == "/ok") {
    res.set_content("a=1&b=" + req.get_param_value("q"), "text/plain");
  } else if (p == "/missing") {
    res.status = 404;
    res.set_content("a=1", "text/plain");
  } else if (p == "/broken") {
    res.status = 500;
  } else if (p == "/slow") {
    // Far longer than the 250 ms the timeout case allows, so the client gives up first.
    server.stall(std::chrono::seconds(5));
    res.set_content("a=1", "text/plain");
  } else if (p == "/big") {
    res.set_content(std::string(256 * 1024 + 1, 'x'), "text/plain");
  } else if (p == "/justfits") {
    res.set_content(std::string(256 * 1024, 'x'), "text/plain");
  } else if (p == "/bigstream") {
    // A chunked reply carries no length in advance, so the size limit has to act while data
    // arrives. Sixteen chunks of 16 KiB exactly fill the 256 KiB allowed, and the seventeenth goes
    // over.
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset >= 400 * 1024) {
        sink.done();
        return true;
      }
      std::string chunk(16 * 1024, 'y');
      return sink.write(chunk.data(), chunk.size());
    });
  } else if (p == "/here") {
    res.set_redirect("/ok?q=moved");
  } else if (p == "/loop") {
    res.set_redirect("/loop");
  } else if (p == "/away") {
    res.set_redirect(req.get_param_value("to"));
  }
}

}  // namespace

class CurlTransportTest : public ::testing::Test {
 protected:
  // The scheduler is shared by the whole process, so it is reset on both sides of a test to keep
  // timers and ticks from leaking into the next.
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override { Scheduler::instance().reset(); }

  HttpResult fetch(const std::string& url, const std::string& caFile, double timeoutMs = 10000) {
    HttpService service(std::make_unique<net::CurlTransport>(caFile), {timeoutMs, 256 * 1024});
    std::optional<HttpResult> got;
    // The handle must stay alive while the network is pumped, since dropping it cancels the
    // request.
    auto req = service.get(url, [&](const HttpResult& r) { got = r; });
    EXPECT_FALSE(got) << "reported inside get()";
    EXPECT_TRUE(pumpNetworkUntil(service, [&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
  }

  // The handler refers to the member being constructed, which works because it runs only once a
  // request arrives.
  TestHttpsServer server{[this](const httplib::Request& req, httplib::Response& res) { serve(server, req, res); }};
};

TEST_F(CurlTransportTest, ASuccessfulGetHandsOverTheBody) {
  auto r = fetch(server.baseUrl() + "ok?q=7", server.caFile());
  EXPECT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "a=1&b=7");
  EXPECT_EQ(fetch(server.baseUrl() + "justfits", server.caFile()).body.size(), 256u * 1024);
}

TEST_F(CurlTransportTest, EveryFaultIsAnOrdinaryFailedOutcome) {
  struct Case {
    std::string path;
    F failure;
  } cases[] = {
      {"missing", F::Status},
      {"broken", F::Status},
      {"slow", F::TimedOut},
      {"big", F::TooLarge},
      {"bigstream", F::TooLarge},
      {"loop", F::Redirected},
      {"away?to=" + server.otherHostUrl() + "ok", F::Redirected},
      {"away?to=http://127.0.0.1:1/ok", F::Redirected},
  };
  for (const auto& c : cases) {
    auto r = fetch(server.baseUrl() + c.path, server.caFile(), c.failure == F::TimedOut ? 250 : 10000);
    EXPECT_EQ(r.failure, c.failure) << c.path << ": " << r.message;
    // The body is dropped even where the server sent one: /missing answers 404 with "a=1".
    EXPECT_TRUE(r.body.empty()) << c.path;
  }
}

TEST_F(CurlTransportTest, ARedirectOnTheSameHostIsFollowed) {
  auto r = fetch(server.baseUrl() + "here", server.caFile());
  EXPECT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.body, "a=1&b=moved");
}

TEST_F(CurlTransportTest, ACertificateThatIsNotTrustedIsRefused) {
  TestCertificate stranger;
  auto r = fetch(server.baseUrl() + "ok", stranger.caFile());
  EXPECT_EQ(r.failure, F::Security) << r.message;
  // The handshake fails before any request is sent, so the server has seen no path.
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(CurlTransportTest, NoServerAndNoSchemeFail) {
  EXPECT_EQ(fetch("https://127.0.0.1:1/", server.caFile()).failure, F::Network);
  EXPECT_EQ(fetch("ftp://127.0.0.1:1/", server.caFile()).failure, F::Network);
}
