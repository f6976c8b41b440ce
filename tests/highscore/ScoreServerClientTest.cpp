/*
 * Runs ScoreServerClient without a network: the fixture passes each request URL from the fake
 * transport to a ScoreServerDouble, and the tests compare what the double decoded with what the
 * client did to its TestScoreTable. loadDayLeaders opens a session with a check if none is held
 * and then reads the list; writeresults sends a result and is followed by another list read that
 * looks the result up. The session token and client id are static, so they are reset around each
 * test. Replies come only as the Scheduler advances, so a test calls settle() before it looks at
 * the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>

#include "ads/SmaatoProvider.h"
#include "highscore/MD5.h"
#include "highscore/ScoreServerClient.h"
#include "runtime/net/HttpService.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/ScoreServerDouble.h"
#include "tests/support/TestDir.h"
#include "tests/support/TestScoreTable.h"

using storage::Value;
using Fault = ScoreServerDouble::Fault;

namespace {

// Both the double and the client get this configuration, so the keys, the check word and the
// marker agree on the two sides. The marker XY turns up again in the expected code fields.
const ScoreServerConfig kConfig{"https://scores.test/", "chkKey01", "lstKey02", "wrtKey03", "word", "XY"};


std::string md5(const std::string& s) { return text::toUtf8(MD5().encrypt(text::fromUtf8(s))); }

// Column order of an own entry: name, points, rounds as text, place, country. It has no clicks
// column, so the rounds are at index 2 and the place at index 3, whereas a list row has 0 at index
// 2 and the rounds at index 3. A place of -1 means that the server has not placed the entry yet.
Value::Array entry(const Text& name, double points, const Text& rounds, double position = -1) {
  return {Value(name), Value(points), Value(rounds), Value(position), Value(u"de")};
}

}  // namespace

class ScoreServerClientTest : public ::testing::Test {
 protected:
  // Each test gets a data folder of its own, so stored() shows only what this test wrote.
  void SetUp() override {
    Scheduler::instance().reset();
    storage::Storage::resetForTests();
    storage::Storage::setDataDir(uniqueTestDir("scoreclient"));
    ScoreServerClient::resetRun();
    SmaatoProvider::countryCode = u"de";
    fake->setResponder([this](const net::HttpRequest& r) -> std::optional<net::HttpResult> {
      auto reply = server.handle(r.url.substr(r.url.find('/', 8)));
      if (reply.late) return std::nullopt;
      // The limit travels with the request, so it is applied here: a body above it reaches the
      // client as a TooLarge failure and not as text to parse.
      if (reply.body.size() > r.maxBodyBytes) return FakeHttpTransport::failure(net::HttpResult::Failure::TooLarge);
      return FakeHttpTransport::reply(reply.body, reply.status);
    });
  }
  // The country code and the session are static and outlive the fixture, so they are put back for
  // whichever test runs next.
  void TearDown() override {
    ScoreServerClient::resetRun();
    SmaatoProvider::countryCode = u"non";
    Scheduler::instance().reset();
  }

  // Runs the loop until the requests in flight are answered (each answer a tick later).
  void settle() { Scheduler::instance().advance(500); }
  // Names in order of arrival since the start of the test. The list is never cleared, so later
  // expectations count the earlier requests too.
  std::vector<std::string> requestNames() const {
    std::vector<std::string> out;
    for (const auto& s : server.seen()) out.push_back(s.request);
    return out;
  }
  Value stored(const std::string& name) const { return storage::StorageObject::getLocal(name)->data().get("state"); }

  ScoreServerDouble server{kConfig};
  // Owned by http, which takes the pointer into its unique_ptr. It must stay declared before http,
  // because members are initialised in declaration order.
  FakeHttpTransport* fake = new FakeHttpTransport;
  net::HttpService http{std::unique_ptr<FakeHttpTransport>(fake)};
  TestScoreTable table{"vexiluneNormal", 1};
  ScoreServerClient client{table, http, kConfig};
};

TEST_F(ScoreServerClientTest, ACheckOpensTheSessionStoresItAndReadsTheList) {
  client.loadDayLeaders();
  ASSERT_EQ(fake->started().size(), 1u);
  // Only the form of the URL is fixed here; what cip0 carries is checked below through the
  // plaintext the double recovered.
  EXPECT_TRUE(std::regex_match(fake->started()[0].request.url,
                               std::regex(R"(https://scores\.test/check\?[0-9]+&cip0=[A-Za-z0-9%]+)")))
      << fake->started()[0].request.url;
  settle();
  auto seen = server.seen();
  ASSERT_EQ(requestNames(), (std::vector<std::string>{"check", "readscoreNew"}));
  EXPECT_EQ(seen[0].plaintext, "&word=word&ip=" + text::toUtf8(client.myIP));
  EXPECT_TRUE(std::regex_match(text::toUtf8(client.myIP), std::regex(R"([0-9]{13}[0-9.]+)")));
  // The client id is the part of the token between two letters o: "sess1oCl13ntoTail" gives
  // "Cl13nt". The client has to cut it out itself, and it then goes out as the ip field.
  std::string token = "sess1o" + std::string(ScoreServerDouble::kClientId) + "oTail";
  EXPECT_EQ(ScoreServerClient::tt, text::fromUtf8(token));
  EXPECT_EQ(ScoreServerClient::ip, text::fromUtf8(ScoreServerDouble::kClientId));
  // Token and id are stored as a pair, in this order, which is also the order takeStoredSession
  // expects.
  EXPECT_EQ(stored("lastSecret"), Value(Value::Array{Value(token), Value(ScoreServerDouble::kClientId)}));
  // Without an own entry the list request carries only ip, theID and code.
  EXPECT_EQ(seen[1].plaintext, "&ip=Cl13nt&theID=vexiluneNormal&code=XY" + md5(token + "vexiluneNormal"));
  EXPECT_TRUE(seen[1].codeOk);
  ASSERT_TRUE(table.online);
  EXPECT_TRUE(table.online->empty());
  EXPECT_EQ(table.loaded, std::vector<int>{1});
}

// The client puts a 0 at index 2 and leaves the server's values as texts, so "300" does not become
// a number. A missing country gives a row of four columns, while an empty one keeps the fifth
// column as "".
TEST_F(ScoreServerClientTest, ListRowsKeepTheServersTextsAndOrder) {
  server.addRow("vexiluneNormal", {"Ann", "300", "9", "FR"});
  server.addRow("vexiluneNormal", {"Bob", "200", "8", std::nullopt});
  server.addRow("vexiluneNormal", {"Cy", "100", "7", ""});
  client.loadDayLeaders();
  settle();
  ASSERT_TRUE(table.online);
  EXPECT_EQ(Value(*table.online), Value(Value::Array{Value(Value::Array{"Ann", "300", 0, "9", "FR"}),
                                                     Value(Value::Array{"Bob", "200", 0, "8"}),
                                                     Value(Value::Array{"Cy", "100", 0, "7", ""})}));
}

TEST_F(ScoreServerClientTest, ASentResultComesBackWithItsPlaceAndItsStory) {
  server.addRow("vexiluneNormal", {"Ann", "300", "9", "FR"});
  server.addRow("vexiluneNormal", {"Bob", "200", "8", "GB"});
  client.loadDayLeaders();
  settle();
  ASSERT_TRUE(client.canSend());
  table.own = entry(u"Zoë Ü", 150, u"7");  // as `add` makes it
  client.writeresults(u"Zoë Ü", 150, 0, 7);
  EXPECT_TRUE(client.addedIt);
  settle();
  auto seen = server.seen();
  ASSERT_EQ(requestNames(), (std::vector<std::string>{"check", "readscoreNew", "writeresults", "readscoreNew"}));
  // The write request is signed with the digest of the token, while the list request hashes the
  // token itself together with the table name. The code field is this digest, the score and the
  // marker, followed by a digest over score, token digest and table name; any other order would
  // make codeOk false.
  std::string t = md5("sess1oCl13ntoTail");
  EXPECT_EQ(seen[2].plaintext,
            "&clicks=0&code=" + t + "150XY" + md5("150" + t + "vexiluneNormal") +
                "&name=Zo%C3%AB%20%C3%9C&timePlayed=7&score=150&ip=Cl13nt&theID=vexiluneNormal&myIP=de");
  EXPECT_TRUE(seen[2].codeOk);
  // The list read after a write carries the find fields taken from the result, with the name
  // escaped byte by byte as UTF-8, so ë becomes %C3%AB.
  EXPECT_EQ(seen[3].plaintext, "&ip=Cl13nt&theID=vexiluneNormal&code=XY" + md5("sess1oCl13ntoTailvexiluneNormal") +
                                   "&findName=Zo%C3%AB%20%C3%9C&findScore=150&findTime=7&findIP=Cl13nt");
  ASSERT_TRUE(table.own);
  // Places count from 0: Ann with 300 is 0, Bob with 200 is 1, so 150 points land on place 2,
  // which replaces the -1 in the own entry.
  EXPECT_EQ(Value(*table.own), Value(entry(u"Zoë Ü", 150, u"7", 2)));
  ASSERT_EQ(table.online->size(), 3u);
  EXPECT_EQ(table.online->at(2).at(0).asText(), u"Zoë Ü");
  // The story is name, points, rounds and place joined without separators: "Zoë Ü", "150", "7" and
  // "2".
  EXPECT_EQ(stored("lastStory2vexiluneNormal"), Value(u"Zoë Ü15072"));
  EXPECT_FALSE(client.addedIt);
}

// The double holds no other rows, so the result comes back with place 0. The own entry takes that
// place, but no story is stored and addedIt stays set, unlike after a place of 2.
TEST_F(ScoreServerClientTest, APositionOfZeroWritesNoStory) {
  client.loadDayLeaders();
  settle();
  table.own = entry(u"Top", 999, u"12");
  client.writeresults(u"Top", 999, 0, 12);
  settle();
  EXPECT_EQ(table.own->at(3), Value(0));
  EXPECT_TRUE(stored("lastStory2vexiluneNormal").isNull());
  EXPECT_TRUE(client.addedIt);
}

TEST_F(ScoreServerClientTest, ACheckWithoutAUsableTokenIsNoSession) {
  for (Fault f : {Fault::NoCode, Fault::BadCode, Fault::TokenWithoutClientId, Fault::TokenWithBadClientId,
                  Fault::LongToken, Fault::Garbage}) {
    SCOPED_TRACE(static_cast<int>(f));
    // Starts each fault without a session; a held token would let loadDayLeaders go straight to
    // the list and never meet the faulty check.
    ScoreServerClient::resetRun();
    server.setFault("check", f);
    std::size_t before = server.seen().size();
    client.loadDayLeaders();
    settle();
    EXPECT_EQ(server.seen().size(), before + 1);  // no list request
    EXPECT_FALSE(ScoreServerClient::tt);
    EXPECT_FALSE(ScoreServerClient::ip);
    EXPECT_FALSE(client.canSend());
    // Storage is not emptied between the faults, so this also shows that none of the earlier ones
    // left a pair behind.
    EXPECT_TRUE(stored("lastSecret").isNull());
    EXPECT_FALSE(table.online);
  }
}

TEST_F(ScoreServerClientTest, AStoredPairWithoutAUsableClientIdDoesNotShutOnlinePlayOut) {
  // Only the first pair fits: "sessoAb12oz" has Ab12 between its letters o, and the second value
  // repeats it. The others fail in turn because the token holds no id, the id contains a hyphen,
  // the two ids differ, the token is 305 characters long, or the second value is missing.
  struct Case {
    Value stored;
    bool taken;
  } cases[] = {
      {Value(Value::Array{"sessoAb12oz", "Ab12"}), true},
      {Value(Value::Array{"sess1ZZZ", ""}), false},
      {Value(Value::Array{"xoa-bo", "a-b"}), false},
      {Value(Value::Array{"sessoAb12oz", "Other"}), false},
      {Value(Value::Array{"xoAbo" + std::string(300, 'z'), "Ab"}), false},
      {Value(Value::Array{"sessoAb12oz"}), false},
  };
  for (const auto& c : cases) {
    ScoreServerClient::resetRun();
    auto so = storage::StorageObject::getLocal("lastSecret");
    so->data()["state"] = c.stored;
    ScoreServerClient::takeStoredSession(false);
    EXPECT_EQ(ScoreServerClient::tt.has_value(), c.taken);
  }
  // A run whose marker was reset takes nothing.
  ScoreServerClient::resetRun();
  storage::StorageObject::getLocal("lastSecret")->data()["state"] = Value(Value::Array{"sessoAb12oz", "Ab12"});
  ScoreServerClient::takeStoredSession(true);
  EXPECT_FALSE(ScoreServerClient::tt);
  // With nothing usable stored, the next showing opens a new session.
  ScoreServerClient::resetRun();
  storage::StorageObject::getLocal("lastSecret")->data()["state"] = Value(Value::Array{"sess1ZZZ", ""});
  ScoreServerClient::takeStoredSession(false);
  client.loadDayLeaders();
  settle();
  EXPECT_EQ(requestNames(), (std::vector<std::string>{"check", "readscoreNew"}));
  EXPECT_TRUE(client.canSend());
}

// Each refused read drops the token, so a retry has to begin with a check. The count of renewals
// is what keeps a server that always refuses from being asked for ever.
TEST_F(ScoreServerClientTest, IpErrorRenewalsAreBoundedAndTheListStaysUnavailable) {
  server.setFault("readscoreNew", Fault::IpError);
  client.loadDayLeaders();
  settle();
  // The first read and two renewals, each a check and a read.
  EXPECT_EQ(requestNames().size(), 6u);
  EXPECT_FALSE(table.online);
  EXPECT_TRUE(table.loaded.empty());
  EXPECT_FALSE(ScoreServerClient::tt);
  // A second wait with no new showing proves that no retry is still scheduled.
  settle();
  EXPECT_EQ(requestNames().size(), 6u);
  // The next showing starts the count again.
  client.loadDayLeaders();
  settle();
  EXPECT_EQ(requestNames().size(), 12u);
  // A good reply also does: two refusals, then the list.
  server.setFault("readscoreNew", Fault::IpError, 2);
  client.loadDayLeaders();
  settle();
  // Refused, refused, answered: three pairs of check and read bring 12 to 18. The table is told of
  // a load only for the last one, so loaded has a single element.
  EXPECT_EQ(requestNames().size(), 18u);
  ASSERT_TRUE(table.online);
  EXPECT_EQ(table.loaded.size(), 1u);
}

TEST_F(ScoreServerClientTest, AnIpErrorListReplyKeepsAnEarlierListAndIgnoresItsRows) {
  server.addRow("vexiluneNormal", {"Ann", "300", "9", "FR"});
  client.loadDayLeaders();
  settle();
  ASSERT_EQ(table.online->size(), 1u);
  // Without a count the fault stays on, so the renewals are refused as well and the client has to
  // fall back on the list it already gave the table.
  server.setFault("readscoreNew", Fault::IpError);
  client.loadDayLeaders();
  settle();
  ASSERT_TRUE(table.online);
  EXPECT_EQ(table.online->size(), 1u);
  EXPECT_EQ(table.online->at(0).at(0).asText(), u"Ann");
}

TEST_F(ScoreServerClientTest, OddListRepliesGiveSaneLists) {
  for (int i = 0; i < 3; ++i)
    server.addRow("vexiluneNormal", {"P" + std::to_string(i), std::to_string(300 - i), "5", "DE"});
  struct Case {
    Fault fault;
    std::size_t rows;
  } cases[] = {{Fault::HugeCant, 2}, {Fault::TextCant, 0}, {Fault::MissingRowKeys, 3}, {Fault::BadPosition, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    server.setFault("readscoreNew", c.fault, 1);
    // Set anew for each fault, because the reply writes a place into the entry. P1 with 299 points
    // is the second of the three rows, hence place 1 below.
    table.own = entry(u"P1", 299, u"5");
    table.online.reset();
    client.loadDayLeaders();
    settle();
    ASSERT_TRUE(table.online);
    EXPECT_EQ(table.online->size(), c.rows);
    for (const auto& row : *table.online) EXPECT_EQ(row.size(), 5u);
    if (c.fault == Fault::MissingRowKeys) {
      // A value missing from the reply becomes an empty text in its column, so the row keeps its
      // length and the later columns do not shift.
      EXPECT_EQ(table.online->at(1).at(1), Value(""));
    }
    if (c.fault == Fault::BadPosition) {
      // An unreadable place is kept as NaN, which ScoreStore::ownEntry(true) treats as not placed.
      EXPECT_TRUE(std::isnan(table.own->at(3).asNumber(0)));
    } else {
      EXPECT_EQ(table.own->at(3), Value(1));
    }
  }
}

// The server's echo may replace the own entry only if it is complete and its score is finite.
// Otherwise the entry stays as it was, and the list read that follows still searches for Eve with
// it.
TEST_F(ScoreServerClientTest, AWriteReplyWithoutAWholeEchoKeepsTheEntryAddMade) {
  client.loadDayLeaders();
  settle();
  for (Fault f : {Fault::MissingEcho, Fault::NonFiniteScore}) {
    server.setFault("writeresults", f, 1);
    table.own = entry(u"Eve", 120, u"6");
    client.writeresults(u"Eve", 120, 0, 6);
    settle();
    ASSERT_TRUE(table.own);
    EXPECT_EQ(table.own->at(0), Value(u"Eve"));
    EXPECT_EQ(table.own->at(1), Value(120));
    EXPECT_EQ(requestNames().back(), "readscoreNew");
    EXPECT_EQ(server.seen().back().plain.at("findName"), "Eve");
  }
}

// A refused write is not repeated after the new check: the sequence holds one writeresults, and
// the double has no row. Only the search for the result goes on under the new session.
TEST_F(ScoreServerClientTest, AnIpErrorWriteReplyLosesTheResultOnlineButStillSearchesIt) {
  client.loadDayLeaders();
  settle();
  server.setFault("writeresults", Fault::IpError, 1);
  table.own = entry(u"Eve", 120, u"6");
  client.writeresults(u"Eve", 120, 0, 6);
  settle();
  EXPECT_EQ(requestNames(),
            (std::vector<std::string>{"check", "readscoreNew", "writeresults", "check", "readscoreNew"}));
  EXPECT_EQ(server.seen().back().plain.at("findName"), "Eve");
  EXPECT_TRUE(server.rows("vexiluneNormal").empty());
}

TEST_F(ScoreServerClientTest, FailedRequestsChangeNothing) {
  client.loadDayLeaders();
  settle();
  // Emptied so that a list set by one of the failed reads would show. loaded keeps the one element
  // from the good read above.
  table.online.reset();
  for (Fault f : {Fault::Status500, Fault::Garbage, Fault::Oversized, Fault::Delay}) {
    SCOPED_TRACE(static_cast<int>(f));
    server.setFault("readscoreNew", f, 1);
    client.loadDayLeaders();
    settle();
    EXPECT_FALSE(table.online);
    // A failed request says nothing about the session, so the token survives, unlike after an
    // IpError reply.
    EXPECT_TRUE(ScoreServerClient::tt);
    EXPECT_EQ(table.loaded.size(), 1u);
  }
}

// A code counts only if it is exactly two ASCII letters: "none" is too long, "d1" has a digit, and
// "é!" has the right length but no such letters. A valid code keeps its case, as nL shows.
TEST_F(ScoreServerClientTest, ACountryCodeThatIsNotTwoLettersGoesOutAsNon) {
  client.loadDayLeaders();
  settle();
  for (const char16_t* code : {u"none", u"", u"d1", u"é!", u"non"}) {
    SmaatoProvider::countryCode = code;
    // The name contains the separators of the query text; unless it is escaped, the double would
    // split it into further fields.
    client.writeresults(u"A&B=C", 10, 0, 1);
    settle();
    auto seen = server.seen();
    // Searches from the back, since a list read follows each write and the writes of earlier
    // passes are still in the record.
    auto write = std::find_if(seen.rbegin(), seen.rend(), [](const auto& s) { return s.request == "writeresults"; });
    EXPECT_EQ(write->plain.at("myIP"), "non");
    EXPECT_EQ(write->plain.at("name"), "A&B=C");
  }
  SmaatoProvider::countryCode = u"nL";
  client.writeresults(u"A", 10.0, 0, 1);
  settle();
  // The last request is the list read, so the write is the one before it.
  EXPECT_THAT(server.seen()[server.seen().size() - 2].plaintext, ::testing::EndsWith("&myIP=nL"));
}

TEST_F(ScoreServerClientTest, NoServerMeansNoRequestAtAll) {
  ScoreServerConfig none = kConfig;
  none.baseUrl.clear();
  ScoreServerClient quiet(table, http, none);
  // A session is set by hand so that a missing token is not what holds the requests back. It is
  // taken away again below to try the path that would begin with a check.
  ScoreServerClient::tt = u"sessoAb12oz";
  ScoreServerClient::ip = u"Ab12";
  quiet.loadDayLeaders();
  quiet.writeresults(u"A", 1, 0, 1);
  ScoreServerClient::tt.reset();
  quiet.loadDayLeaders();
  settle();
  EXPECT_TRUE(fake->started().empty());
  EXPECT_FALSE(quiet.canSend());
}
