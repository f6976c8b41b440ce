// One request's round trip on the loop against the local HTTPS score server double: the loop runs
// on virtual time a frame at a time and waits on the network in between, as the desktop loop
// sleeps until its next frame. Measured: the whole round trip (real time per iteration), and the
// frame in which the reply is handled (the loop pass that runs the callback: reading the reply,
// parsing it, building the online list), which must stay under 4 ms: its CPU time on the loop's
// thread (the wall time is reported too, but on a busy machine it measures the machine). A second
// benchmark takes a GET on a fresh connection, whose dearest frame holds the TLS handshake.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "highscore/ScoreServerClient.h"
#include "runtime/net/CurlTransport.h"
#include "runtime/net/HttpService.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/ScoreServerDouble.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/TestScoreTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of the calling thread (the loop's), which the server's threads and other processes on
// a busy machine do not inflate.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The table's list read (readscoreNew and its reply of `rows` rows), session already held.
void BM_ScoreListRoundTrip(benchmark::State& state) {
  Scheduler::instance().reset();
  auto dir = std::filesystem::temp_directory_path() / ("vexilune-netbench-" + std::to_string(::getpid()));
  storage::Storage::setDataDir(dir);
  ScoreServerClient::resetRun();
  ScoreServerConfig config{"", "chkKey01", "lstKey02", "wrtKey03", "word", "XY"};
  ScoreServerDouble server(config);
  for (int i = 0; i < state.range(0); ++i)
    server.addRow("vexiluneNormal", {"Player number " + std::to_string(i), std::to_string(100000 - i), "12", "DE"});
  // The connection is kept alive between the reads, as libcurl keeps it to a remote server; the
  // handshake is measured on its own below.
  TestHttpsServer https(
      [&](const httplib::Request& req, httplib::Response& res) {
        auto reply = server.handle(req.target);
        res.status = reply.status;
        res.set_content(reply.body, "text/plain");
      },
      std::chrono::seconds(120), 1'000'000);
  config.baseUrl = https.baseUrl();
  net::HttpService http(std::make_unique<net::CurlTransport>(https.caFile()));
  TestScoreTable table("vexiluneNormal", 1);
  table.own = storage::Value::Array{"Player number 7", 99993, "12", -1, "DE"};
  ScoreServerClient client(table, http, config);
  client.loadDayLeaders();  // the check opens the session
  while (client.pending() != 0) {
    http.waitForNetwork(5);
    Scheduler::instance().advance(Scheduler::kFrameMs);
  }

  double worstCpu = 0, sumCpu = 0, sumWall = 0, frames = 0;
  for (auto _ : state) {
    std::size_t before = table.loaded.size();
    client.loadDayLeaders();
    while (table.loaded.size() == before) {
      http.waitForNetwork(5);
      auto wall = Clock::now();
      double cpu = threadCpuMs();
      Scheduler::instance().advance(Scheduler::kFrameMs);
      if (table.loaded.size() != before) {
        double ms = threadCpuMs() - cpu;
        worstCpu = std::max(worstCpu, ms);
        sumCpu += ms;
        sumWall += msSince(wall);
        ++frames;
      }
    }
  }
  if (!table.online || table.online->size() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the list did not arrive whole");
  state.counters["reply_frame_cpu_ms_max"] = worstCpu;
  state.counters["reply_frame_cpu_ms_mean"] = frames > 0 ? sumCpu / frames : 0;
  state.counters["reply_frame_wall_ms_mean"] = frames > 0 ? sumWall / frames : 0;
  ScoreServerClient::resetRun();
  Scheduler::instance().reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ScoreListRoundTrip)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// A GET on a fresh connection (a new transport each time, so no connection is reused): the
// round trip, and the dearest frame of it, which holds the TLS handshake's own work.
void BM_HttpsGetOnAFreshConnection(benchmark::State& state) {
  Scheduler::instance().reset();
  TestHttpsServer https([](const httplib::Request&, httplib::Response& res) { res.set_content("a=1", "text/plain"); });
  double worstCpu = 0, sumWorst = 0, n = 0;
  for (auto _ : state) {
    net::HttpService http(std::make_unique<net::CurlTransport>(https.caFile()));
    bool done = false;
    auto req = http.get(https.baseUrl() + "x", [&](const net::HttpResult& r) { done = r.ok(); });
    double worst = 0;
    for (int i = 0; i < 2000 && !done; ++i) {
      http.waitForNetwork(5);
      double cpu = threadCpuMs();
      Scheduler::instance().advance(Scheduler::kFrameMs);
      worst = std::max(worst, threadCpuMs() - cpu);
    }
    if (!done) state.SkipWithError("no reply");
    worstCpu = std::max(worstCpu, worst);
    sumWorst += worst;
    ++n;
  }
  state.counters["worst_frame_cpu_ms_max"] = worstCpu;
  state.counters["worst_frame_cpu_ms_mean"] = n > 0 ? sumWorst / n : 0;
  Scheduler::instance().reset();
}
BENCHMARK(BM_HttpsGetOnAFreshConnection)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
