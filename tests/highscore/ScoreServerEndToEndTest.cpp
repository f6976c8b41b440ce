// The score-server client against a local HTTPS server that speaks the protocol, through libcurl
// and the loop: what a saved result does on the wire, and that every way the server can misbehave
// leaves the client able to go on.
#include <gtest/gtest.h>

#include <memory>

#include "ads/SmaatoProvider.h"
#include "highscore/ScoreServerClient.h"
#include "runtime/net/CurlTransport.h"
#include "runtime/net/HttpService.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/NetworkPump.h"
#include "tests/support/ScoreServerDouble.h"
#include "tests/support/TestDir.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/TestScoreTable.h"

using storage::Value;
using Fault = ScoreServerDouble::Fault;

namespace {


// Takes the address as a parameter because the local server's address is known only once it runs;
// the keys match those given to the double.
ScoreServerConfig configFor(const std::string& baseUrl) {
  return {baseUrl, "chkKey01", "lstKey02", "wrtKey03", "word", "XY"};
}

}  // namespace

// The order of the members matters. The double is declared before the HTTPS server whose handler
// calls it, so it is destroyed after it, and config comes last because it needs the server's base
// URL.
class ScoreServerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    storage::Storage::resetForTests();
    storage::Storage::setDataDir(uniqueTestDir("scoree2e"));
    ScoreServerClient::resetRun();
    SmaatoProvider::countryCode = u"fr";
  }
  void TearDown() override {
    ScoreServerClient::resetRun();
    SmaatoProvider::countryCode = u"non";
    Scheduler::instance().reset();
  }

  // Runs the loop until no request of `clients` waits any more.
  bool settle(std::initializer_list<ScoreServerClient*> clients) {
    return pumpNetworkUntil(
        http,
        [&] {
          for (auto* c : clients)
            if (c->pending() != 0) return false;
          return true;
        },
        10000);
  }

  // The double gets an empty address: it needs the keys, the word and the marker to read requests,
  // not a place to be reached at.
  ScoreServerDouble server{configFor("")};
  TestHttpsServer https{[this](const httplib::Request& req, httplib::Response& res) {
    auto reply = server.handle(req.target);
    // Three seconds lies between the two time-outs in use: past the 300 ms of the impatient
    // service, but within the 10 s of the shared one.
    if (reply.late) https.stall(std::chrono::seconds(3));
    res.status = reply.status;
    res.set_content(reply.body, "text/plain");
  }};
  // A time-out that a loaded machine under the sanitizers still keeps; the late answers are tried
  // on a service with a short one.
  net::HttpService http{std::make_unique<net::CurlTransport>(https.caFile()), {10000, 256 * 1024}};
  ScoreServerConfig config = configFor(https.baseUrl());
};

TEST_F(ScoreServerEndToEndTest, ASavedResultReachesTheServerAndComesBackWithItsPlace) {
  server.addRow("vexiluneNormal", {"Ann", "300", "9", "GB"});
  TestScoreTable easy("vexiluneEasy", 0), normal("vexiluneNormal", 1), hard("vexiluneHard", 2);
  ScoreServerClient e(easy, http, config), n(normal, http, config), h(hard, http, config);
  for (auto* c : {&e, &n, &h}) c->loadDayLeaders();
  ASSERT_TRUE(settle({&e, &n, &h}));
  // The three clients share one session but not their lists: each table is told once, with its own
  // index.
  for (auto* t : {&easy, &normal, &hard}) EXPECT_EQ(t->loaded, std::vector<int>{t->indi()});
  ASSERT_TRUE(normal.online);
  ASSERT_EQ(normal.online->size(), 1u);
  ASSERT_TRUE(n.canSend());

  // writeresults does not create the own entry, so the test sets it first, with -1 for a place not
  // known yet.
  normal.own = Value::Array{Value(u"Zoë"), Value(150), Value(u"7"), Value(-1), Value(u"fr")};
  n.writeresults(u"Zoë", 150, 0, 7);
  ASSERT_TRUE(settle({&n}));
  auto rows = server.rows("vexiluneNormal");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, "Zoë");
  EXPECT_EQ(rows[1].score, "150");
  EXPECT_EQ(rows[1].country, "fr");
  ASSERT_EQ(normal.online->size(), 2u);
  // A list row keeps the score as the server's text "150", while the own entry above holds the
  // number 150.
  EXPECT_EQ(Value(normal.online->at(1)), Value(Value::Array{"Zoë", "150", 0, "7", "fr"}));
  EXPECT_EQ(normal.own->at(3), Value(1));
  // Ann is at place 0 and Zoë at 1, so the story ends in 1: "Zoë", "150", "7", "1".
  EXPECT_EQ(storage::StorageObject::getLocal("lastStory2vexiluneNormal")->data().get("state"), Value(u"Zoë15071"));
  // One load from the first showing and one from the list read that follows the write.
  EXPECT_EQ(normal.loaded.size(), 2u);
  // The pair of the last check reply was stored for the next run.
  auto secret = storage::StorageObject::getLocal("lastSecret")->data().get("state");
  EXPECT_EQ(secret.at(1), Value(ScoreServerDouble::kClientId));
}

// Each pass shows the table and sends a result while the fault is on, then clears the fault and
// shows the table again. What is asserted under the fault is only the shape of the data; the list
// itself must be back after it.
TEST_F(ScoreServerEndToEndTest, EveryMisbehaviourLeavesTheClientSane) {
  struct Case {
    const char* request;
    Fault fault;
  } cases[] = {
      {"check", Fault::NoCode},
      {"check", Fault::BadCode},
      {"check", Fault::TokenWithoutClientId},
      {"check", Fault::LongToken},
      {"check", Fault::Status500},
      {"check", Fault::Garbage},
      {"check", Fault::Oversized},
      {"readscoreNew", Fault::IpError},
      {"readscoreNew", Fault::HugeCant},
      {"readscoreNew", Fault::TextCant},
      {"readscoreNew", Fault::MissingRowKeys},
      {"readscoreNew", Fault::Status500},
      {"readscoreNew", Fault::Garbage},
      {"readscoreNew", Fault::Oversized},
      {"writeresults", Fault::IpError},
      {"writeresults", Fault::MissingEcho},
      {"writeresults", Fault::NonFiniteScore},
      {"writeresults", Fault::Garbage},
  };
  server.addRow("vexiluneHard", {"Ann", "300", "9", "GB"});
  TestScoreTable table("vexiluneHard", 2);
  ScoreServerClient client(table, http, config);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + std::to_string(static_cast<int>(c.fault)));
    // Given without a count, so the fault also meets the retries of this pass and lasts until it
    // is cleared below.
    server.setFault(c.request, c.fault);
    table.online.reset();
    client.loadDayLeaders();
    ASSERT_TRUE(settle({&client}));
    table.own = Value::Array{Value(u"Bo"), Value(50), Value(u"3"), Value(-1), Value(u"fr")};
    client.writeresults(u"Bo", 50, 0, 3);
    ASSERT_TRUE(settle({&client}));
    // The list may be absent under a fault, which counts as empty here. Four columns are enough,
    // since a row without a country has no fifth.
    for (const auto& row : table.online.value_or(ScoreTableLink::List{})) EXPECT_GE(row.size(), 4u);
    ASSERT_TRUE(table.own);
    EXPECT_EQ(table.own->at(0), Value(u"Bo"));
    // Once the server behaves again, the next showing brings the list.
    server.setFault(c.request, Fault::None, 0);
    table.online.reset();
    client.loadDayLeaders();
    ASSERT_TRUE(settle({&client}));
    ASSERT_TRUE(table.online);
    // Not an exact count, because Bo's results from the passes can stand beside Ann's row.
    EXPECT_GE(table.online->size(), 1u);
    EXPECT_TRUE(client.canSend());
  }
}

TEST_F(ScoreServerEndToEndTest, AnAnswerPastTheTimeOutIsAFailedRequest) {
  // Same certificate and body limit as the shared service; only the time-out differs, at 300 ms.
  net::HttpService impatient(std::make_unique<net::CurlTransport>(https.caFile()), {300, 256 * 1024});
  TestScoreTable table("vexiluneEasy", 0);
  ScoreServerClient late(table, impatient, config);
  // The count of 1 uses the fault up on the first check, so the second client below gets a normal
  // answer from the same server.
  server.setFault("check", Fault::Delay, 1);
  late.loadDayLeaders();
  ASSERT_TRUE(pumpNetworkUntil(impatient, [&] { return late.pending() == 0; }));
  EXPECT_FALSE(ScoreServerClient::tt);
  EXPECT_FALSE(table.online);
  // The server did receive the check, but without its answer there is no token, so no list read
  // follows.
  EXPECT_EQ(server.seen().size(), 1u);
  ScoreServerClient client(table, http, config);
  client.loadDayLeaders();
  ASSERT_TRUE(settle({&client}));
  EXPECT_TRUE(table.online);
}

TEST_F(ScoreServerEndToEndTest, NoServerConfiguredMeansNoRequestAtAll) {
  ScoreServerConfig none = config;
  none.baseUrl.clear();
  TestScoreTable table("vexiluneEasy", 0);
  ScoreServerClient client(table, http, none);
  client.loadDayLeaders();
  client.writeresults(u"A", 1, 0, 1);
  // Gives anything that might have been scheduled thirty frames to come out before the three
  // checks: nothing waiting, no ticks wanted, nothing received by the server.
  for (int i = 0; i < 30; ++i) Scheduler::instance().advance(Scheduler::kFrameMs);
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_FALSE(Scheduler::instance().needsTicks());
  EXPECT_TRUE(https.targets().empty());
}
