/*
 * Fetches a table's online list and sends results through GET requests whose replies come back as
 * callbacks. `fetch` chooses the next step: without a token it runs `check`, whose reply stores a
 * session and goes on to `readscoreNew`, and with one it reads the list directly. `onList` writes
 * the rows and the own position into the table before telling it that they are loaded. A written
 * result ends in another `fetch`, while a refused session drops the token and goes through
 * `renew`, which limits the repeats. The session is static and so shared by all instances, while
 * the renewal count and the request list belong to each.
 */
#include "highscore/ScoreServerClient.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ads/SmaatoProvider.h"
#include "highscore/MD5.h"
#include "runtime/Random.h"
#include "runtime/net/DesCodec.h"
#include "runtime/storage/StorageObject.h"

using net::UrlCoding;
using storage::StorageObject;
using storage::Value;

// After a refusal the token is empty while the client id remains, so code that needs a session
// tests both.
std::optional<Text> ScoreServerClient::tt;
std::optional<Text> ScoreServerClient::ip;
std::optional<storage::Value::Array> ScoreServerClient::lastDD;

namespace {

constexpr const char* kSecret = "lastSecret";

std::string utf8(const Text& t) { return text::toUtf8(t); }
std::string esc(const Text& t) { return UrlCoding::escape(text::toUtf8(t)); }
std::string esc(const std::string& s) { return UrlCoding::escape(s); }
std::string md5(const Text& t) { return utf8(MD5().encrypt(t)); }

// A number as decimal text: whole numbers without a decimal point ("150"), others in the shortest
// form that reads back as the same number, without an exponent.
std::string number(double v) {
  if (!std::isfinite(v)) return "0";
  // Below 2^53 whole doubles convert exactly, so 150.0 becomes "150" and 0.25 takes the other path
  // to "0.25". A value that is not finite, or whose plain digits overflow the buffer, becomes "0".
  if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return std::to_string(static_cast<long long>(v));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// A decimal integer made only of digits (a leading "-" allowed), saturated far beyond any row
// count; none for anything else.
std::optional<long long> wholeNumber(const std::string& s) {
  // A lone "-" is not skipped as a sign, so it fails the digit test below, and an empty text
  // returns at once.
  std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // Limiting the value at each digit keeps the next multiplication by ten far inside the range
    // of `long long`, however many digits arrive.
    v = std::min<long long>(v * 10 + (s[i] - '0'), 1'000'000'000'000LL);
  }
  return s[0] == '-' ? -v : v;
}

std::optional<double> finiteNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12 " is refused, and so is "inf", which parses but is not
  // finite.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The device's country code as sent: two ASCII letters, or "non".
std::string countryForWire() {
  const Text& c = SmaatoProvider::countryCode;
  auto letter = [](char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); };
  return c.size() == 2 && letter(c[0]) && letter(c[1]) ? utf8(c) : "non";
}

double nowMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

const std::string* find(const net::UrlCoding::Variables& vars, const std::string& key) {
  auto it = vars.find(key);
  return it == vars.end() ? nullptr : &it->second;
}

// Values are kept under the "state" key of the named object, the same key that `takeStoredSession`
// and `onList` read.
void store(const std::string& name, Value v) {
  auto so = StorageObject::getLocal(name);
  so->data()["state"] = std::move(v);
  // A failed write is told by the storage; the value stays in memory.
  static_cast<void>(so->flush());
}

}  // namespace

// For "12oAb3oxyz" the id is "Ab3", and for "xoAB" it runs to the end and is "AB". "abc" has no
// "o" and "oo" has nothing between its two, so neither gives an id.
std::optional<Text> ScoreServerClient::clientIdOf(const Text& token) {
  if (utf8(token).size() > kMaxTokenBytes) return std::nullopt;
  std::size_t first = token.find(u'o');
  if (first == Text::npos) return std::nullopt;
  std::size_t second = token.find(u'o', first + 1);
  Text id = token.substr(first + 1, second == Text::npos ? Text::npos : second - first - 1);
  if (id.empty()) return std::nullopt;
  for (char16_t c : id)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return std::nullopt;
  return id;
}

void ScoreServerClient::takeStoredSession(bool reset) {
  if (reset || lastDD) return;
  const Value& stored = StorageObject::getLocal(kSecret)->data().get("state");
  if (!stored.isArray() || stored.size() != 2) return;
  // Set before the pair is checked, so a pair that turns out unusable still counts as found and
  // later tables do not read it again.
  lastDD = stored.asArray();
  // A pair this client would not have stored (no usable client id) is not taken up, so it can
  // never keep online play shut in later runs.
  if (!stored.at(0).isText() || !stored.at(1).isText()) return;
  Text token = stored.at(0).asText();
  auto id = clientIdOf(token);
  // The stored id must equal the one derived from the token; only then are both taken up, so the
  // two always come from the same session.
  if (!id || *id != stored.at(1).asText()) return;
  tt = token;
  ip = id;
}

void ScoreServerClient::resetRun() {
  tt.reset();
  ip.reset();
  lastDD.reset();
}

// The table and the HTTP service are held by reference and must outlive the client.
ScoreServerClient::ScoreServerClient(ScoreTableLink& table, net::HttpService& http, ScoreServerConfig config)
    : table_(table), http_(http), config_(std::move(config)) {}

std::size_t ScoreServerClient::pending() const {
  std::size_t n = 0;
  for (const auto& r : requests_) n += r.pending() ? 1 : 0;
  return n;
}

bool ScoreServerClient::canSend() const { return config_.configured() && tt && ip; }

void ScoreServerClient::loadDayLeaders() {
  // Only this outside entry clears the count. Internal repeats call `fetch` directly, so that a
  // server that keeps refusing cannot restart its own allowance.
  renewals_ = 0;
  fetch();
}

void ScoreServerClient::fetch() {
  if (!config_.configured()) return;
  if (!tt) check();
  else if (ip) readscoreNew();
}

void ScoreServerClient::renew() {
  // Two refusals in a row each lead to a new `check`; the third returns here, and the table keeps
  // the list it has.
  if (renewals_ >= kMaxRenewals) return;
  ++renewals_;
  fetch();
}

void ScoreServerClient::check() {
  // The parts are joined as text, not added: the time in whole milliseconds is followed by three
  // random numbers that keep their decimals.
  myIP = text::fromUtf8(number(std::floor(nowMs())) + number(Random::next() * 1111) + number(Random::next() * 33333) +
                        number(Random::next() * 66));
  send("check", config_.key_check, "&word=" + esc(config_.checkWord) + "&ip=" + esc(myIP),
       [this](const Vars& reply) { onCheck(reply); });
}

void ScoreServerClient::onCheck(const Vars& reply) {
  std::optional<std::string> token;
  if (const std::string* code = find(reply, "code")) token = net::DesCodec(config_.key_check).decipher(*code);
  std::optional<Text> id;
  // The deciphered bytes must be valid UTF-8 before they are converted and searched for a client
  // id. A missing code, a failed deciphering and a malformed token all end in the same branch
  // below.
  if (token && UrlCoding::validUtf8(*token)) id = clientIdOf(text::fromUtf8(*token));
  if (!id) {
    // No session: the client id and the stored pair stay as they were, and no list is read.
    tt.reset();
    return;
  }
  tt = text::fromUtf8(*token);
  ip = id;
  // The pair has the order [token, client id], which `takeStoredSession` expects in the next run.
  lastDD = Value::Array{Value(*tt), Value(*ip)};
  store(kSecret, Value(*lastDD));
  readscoreNew();
}

void ScoreServerClient::readscoreNew() {
  if (!tt || !ip) return;
  const std::string& id = table_.objname();
  std::string plain =
      "&ip=" + esc(*ip) + "&theID=" + esc(id) + "&code=" + esc(config_.codeMarker + md5(*tt + text::fromUtf8(id)));
  // With an own entry its name, points and rounds go along, and `onList` files the reply's
  // "position" in that same entry.
  if (const auto& own = table_.lastHighscore()) {
    const Value entry(*own);
    plain += "&findName=" + esc(entry.at(0).asText()) + "&findScore=" + number(entry.at(1).asNumber()) +
             "&findTime=" + esc(entry.at(2).asText()) + "&findIP=" + esc(*ip);
  }
  send("readscoreNew", config_.key_getScores, plain, [this](const Vars& reply) { onList(reply); });
}

// Handles the refusal first, then replaces the rows, then updates the own entry, and notifies the
// table last so that it sees both changes together.
void ScoreServerClient::onList(const Vars& reply) {
  if (find(reply, "ipError")) {
    // The session was refused: a new one is asked for, and the list stays as it was.
    tt.reset();
    renew();
    return;
  }
  renewals_ = 0;
  ScoreTableLink::List rows;
  long long cant = 0;
  if (const std::string* c = find(reply, "cant")) cant = wholeNumber(*c).value_or(0);
  // A count of "5000" is read as 1000, and "-3" or an unreadable count as 0, which gives an empty
  // list.
  cant = std::clamp<long long>(cant, 0, kMaxRows);
  // Memory is reserved by what the reply can really hold: a count of 1000 in a reply of 8
  // variables reserves 8 rows.
  rows.reserve(static_cast<std::size_t>(std::min<long long>(cant, static_cast<long long>(reply.size()))));
  for (long long i = 0; i < cant; ++i) {
    std::string n = std::to_string(i);
    const std::string *name = find(reply, "altName" + n), *score = find(reply, "score" + n),
                      *time = find(reply, "time" + n), *country = find(reply, "ip" + n);
    // The first index with no keys at all ends the list, so a count of 10 with data for 0 to 3
    // gives four rows.
    if (!name && !score && !time && !country) break;
    // A row missing some of its keys keeps its place (so positions still match) with empty texts.
    Value::Array row{Value(name ? *name : ""), Value(score ? *score : ""), Value(0), Value(time ? *time : "")};
    if (country) row.push_back(Value(*country));
    rows.push_back(Value(std::move(row)));
  }
  table_.onlineList() = std::move(rows);

  // Stays NaN when the position is missing, negative or not a whole number, which marks the own
  // entry as having no known place.
  double position = std::numeric_limits<double>::quiet_NaN();
  if (const std::string* p = find(reply, "position"))
    if (auto v = wholeNumber(*p); v && *v >= 0) position = static_cast<double>(*v);
  // The entry may be shorter than four values, so it is padded before index 3 is written.
  auto& own = table_.lastHighscore();
  if (own) {
    while (own->size() < 4) own->push_back(Value());
    (*own)[3] = Value(position);
    if (position > 0 && addedIt) {
      Value entry(*own);
      // The story joins name, points, rounds and position without separators: "Ann", 150, "12" and
      // 3 give "Ann150123". It is compared with the stored one so that the same placing is not
      // written twice.
      Text story = entry.at(0).asText() + text::fromUtf8(number(entry.at(1).asNumber())) + entry.at(2).asText() +
                   text::fromUtf8(number(position));
      auto so = StorageObject::getLocal("lastStory2" + table_.objname());
      const Value& before = so->data().get("state");
      if (!before.isText() || before.asText() != story) {
        store("lastStory2" + table_.objname(), Value(story));
        addedIt = false;
      }
    }
  }
  table_.onlineLoaded(table_.indi());
}

void ScoreServerClient::writeresults(const Text& name, double score, double clicks, double rounds) {
  if (!canSend()) return;
  // The same points text goes into the code and into the "score" field, so the two cannot differ
  // in formatting.
  std::string points = number(score);
  std::string token = md5(*tt);
  // The code is the token's MD5, the points, the configured marker and a second MD5 over points,
  // token hash and table id, in that order.
  std::string code = token + points + config_.codeMarker + md5(text::fromUtf8(points + token + table_.objname()));
  std::string plain = "&clicks=" + number(clicks) + "&code=" + code + "&name=" + esc(name) +
                      "&timePlayed=" + number(rounds) + "&score=" + points + "&ip=" + esc(*ip) +
                      "&theID=" + esc(table_.objname()) + "&myIP=" + esc(countryForWire());
  send("writeresults", config_.key_write, plain, [this](const Vars& reply) { onWrite(reply); });
  // Marks that the next list reply with a positive position should write the story.
  addedIt = true;
}

void ScoreServerClient::onWrite(const Vars& reply) {
  if (find(reply, "ipError")) {
    tt.reset();
    // Asks for a new session and then the list; the refused result itself is not sent again from
    // here.
    renew();
    return;
  }
  const std::string *name = find(reply, "name"), *score = find(reply, "score"), *time = find(reply, "time");
  // Points that do not parse leave this empty, and the reply then counts as incomplete.
  std::optional<double> points = score ? finiteNumber(*score) : std::nullopt;
  // A reply that does not echo the whole entry keeps the one that `add` made.
  if (name && points && time)
    table_.lastHighscore() =
        Value::Array{Value(*name), Value(*points), Value(*time), Value(-1), Value(SmaatoProvider::countryCode)};
  // Reads the list again in either case. An entry taken from the echo carries -1 as its position
  // until `onList` fills in the real one.
  fetch();
}

void ScoreServerClient::send(const std::string& request, const std::string& key, const std::string& plaintext,
                             std::function<void(const Vars&)> onReply) {
  // The low 32 bits of the time in milliseconds lead the query, so equal requests made at
  // different moments have different addresses.
  auto stamp = static_cast<std::uint32_t>(static_cast<std::uint64_t>(nowMs()) & 0xFFFFFFFFu);
  std::string url =
      config_.baseUrl + request + "?" + std::to_string(stamp) + "&cip0=" + esc(net::DesCodec(key).encipher(plaintext));
  // Finished requests are cleared out before the new one is added, which keeps the list from
  // growing with each call.
  requests_.remove_if([](const net::HttpService::Request& r) { return !r.pending(); });
  requests_.push_back(http_.get(url, [onReply = std::move(onReply)](const net::HttpResult& r) {
    // Failed requests and unparsable bodies end here without a callback, so the reply handlers
    // only deal with readable variables.
    if (!r.ok()) return;
    if (auto vars = UrlCoding::parseVariables(r.body)) onReply(*vars);
  }));
}
