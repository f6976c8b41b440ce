/*
 * Plays the score server in memory: handle() takes a request target, deciphers its variables, logs
 * them and builds a reply from the tables. A check request issues a session token, and later reads
 * and writes must carry a code computed from such a token. Faults set by a test replace or bend
 * the replies. Tables, tokens, faults and the log are guarded by mutex_; the private helpers take
 * no lock and rely on handle() holding it.
 */
#include "tests/support/ScoreServerDouble.h"

#include <algorithm>
#include <cstdlib>

#include "highscore/MD5.h"
#include "runtime/net/DesCodec.h"
#include "runtime/text/Text.h"

using net::UrlCoding;

namespace {

std::string md5(const std::string& utf8) { return text::toUtf8(MD5().encrypt(text::fromUtf8(utf8))); }
std::string esc(const std::string& s) { return UrlCoding::escape(s); }
std::string get(const ScoreServerDouble::Vars& v, const std::string& k) {
  auto it = v.find(k);
  return it == v.end() ? std::string() : it->second;
}

// Rows stay ordered by points, best first; a new row goes after the rows of equal points.
void insertRow(std::vector<ScoreServerDouble::Row>& rows, ScoreServerDouble::Row row) {
  // Text that is no number counts as 0 points, as strtod() returns 0 for it.
  auto points = [](const ScoreServerDouble::Row& r) { return std::strtod(r.score.c_str(), nullptr); };
  double p = points(row);
  // The test is strictly less, so 50 added to 90, 50, 10 goes in at index 2, just before the 10.
  rows.insert(std::find_if(rows.begin(), rows.end(), [&](const ScoreServerDouble::Row& r) { return points(r) < p; }),
              std::move(row));
}

}  // namespace

ScoreServerDouble::ScoreServerDouble(ScoreServerConfig config) : config_(std::move(config)) {}

void ScoreServerDouble::setFault(const std::string& request, Fault fault, int times) {
  std::lock_guard lock(mutex_);
  // Replaces a fault still waiting for the same request, along with its count.
  faults_[request] = {fault, times};
}

std::optional<ScoreServerDouble::Fault> ScoreServerDouble::takeFault(const std::string& request) {
  auto it = faults_.find(request);
  if (it == faults_.end() || it->second.second == 0) return std::nullopt;
  // With a count of 2 the fault is given twice and then no more; a negative count is never
  // lowered, so that fault lasts until it is replaced.
  if (it->second.second > 0) --it->second.second;
  return it->second.first;
}

void ScoreServerDouble::addRow(const std::string& table, Row row) {
  std::lock_guard lock(mutex_);
  insertRow(tables_[table], std::move(row));
}

std::vector<ScoreServerDouble::Seen> ScoreServerDouble::seen() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so the caller can read it while requests go on.
  return seen_;
}

std::vector<ScoreServerDouble::Row> ScoreServerDouble::rows(const std::string& table) const {
  std::lock_guard lock(mutex_);
  auto it = tables_.find(table);
  return it == tables_.end() ? std::vector<Row>{} : it->second;
}

ScoreServerDouble::Reply ScoreServerDouble::handle(const std::string& target) {
  std::string path = target.substr(0, target.find('?'));
  // "/a/check?x=1&cip0=..." gives the request "check". Without a slash, npos + 1 wraps to 0 and
  // the whole path is the name.
  std::string request = path.substr(path.rfind('/') + 1);
  std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
  std::size_t cut = query.find("&cip0=");
  Reply reply;
  if (cut == std::string::npos) {
    reply.status = 400;
    return reply;
  }
  // Any other name is deciphered with the write key too, so an unknown request gets its 404 only
  // if that succeeds, and a 400 otherwise.
  std::string key = request == "check"          ? config_.key_check
                    : request == "readscoreNew" ? config_.key_getScores
                                                : config_.key_write;
  auto cipher = UrlCoding::unescape(query.substr(cut + 6));
  auto plaintext = cipher ? net::DesCodec(key).decipher(*cipher) : std::nullopt;
  auto plain = plaintext ? UrlCoding::parseVariables(*plaintext) : std::nullopt;
  // Reached with nothing when any of the three steps failed. Returning here keeps unreadable
  // requests out of the log and uses up no fault.
  if (!plain) {
    reply.status = 400;
    return reply;
  }
  Fault f = Fault::None;
  {
    std::lock_guard lock(mutex_);
    Seen s{request, query.substr(0, cut), *plaintext, *plain, false};
    // Any session it issued is good (the three tables' checks may be answered in any order).
    for (const std::string& token : tokens_) {
      if (request == "readscoreNew")
        s.codeOk = s.codeOk || get(*plain, "code") == config_.codeMarker + md5(token + get(*plain, "theID"));
      // The code of a write covers the points as well as the session and table, so a score changed
      // after the code was made no longer matches.
      if (request == "writeresults") {
        std::string points = get(*plain, "score");
        s.codeOk = s.codeOk || get(*plain, "code") == md5(token) + points + config_.codeMarker +
                                                          md5(points + md5(token) + get(*plain, "theID"));
      }
    }
    seen_.push_back(s);
    // Taken after logging, so seen() also holds requests that get a fault. The fault is used up
    // even if the check below turns it into IpError.
    if (auto taken = takeFault(request)) f = *taken;
    // A code that does not match the session is refused as a real server would.
    if (request != "check" && (!s.codeOk || get(*plain, "ip") != kClientId)) f = Fault::IpError;
  }
  // These faults answer alike for every request and return before any table or token is touched;
  // the others are passed on to the reply builders.
  switch (f) {
    case Fault::Delay:
      reply.late = true;
      reply.body = "ipError=1";
      return reply;
    case Fault::Status500:
      reply.status = 500;
      reply.body = "cant=0";
      return reply;
    case Fault::Garbage:
      reply.body = "<html><body>Service unavailable</body></html>";
      return reply;
    case Fault::Oversized:
      // A readable answer of no rows with 307,200 bytes of padding behind it.
      reply.body = "cant=0&pad=" + std::string(300 * 1024, 'x');
      return reply;
    default:
      break;
  }
  // Locked a second time because the builders change issued_, tokens_ and tables_.
  std::lock_guard lock(mutex_);
  if (request == "check") reply.body = checkReply(f);
  else if (request == "readscoreNew") reply.body = listReply(*plain, f);
  else if (request == "writeresults") reply.body = writeReply(*plain, f);
  else reply.status = 404;
  return reply;
}

std::string ScoreServerDouble::checkReply(Fault f) {
  if (f == Fault::NoCode) return "&ok=1";
  if (f == Fault::BadCode) return "&code=" + esc("bm90IGEgY2lwaGVy");
  // The counter keeps tokens apart: the first starts with "sess1o", the second with "sess2o".
  std::string token = "sess" + std::to_string(++issued_) + "o" + kClientId + "oTail";
  if (f == Fault::TokenWithoutClientId) token = "sess1ZZZ";
  if (f == Fault::TokenWithBadClientId) token = "xoCl%13ntoy";
  if (f == Fault::LongToken) token = "xo" + std::string(kClientId) + "o" + std::string(300, 'z');
  // A token sent under a fault is not remembered, so a code built on it matches no session and is
  // refused.
  if (f == Fault::None) tokens_.push_back(token);
  return "&code=" + esc(net::DesCodec(config_.key_check).encipher(token));
}

std::string ScoreServerDouble::listReply(const Vars& plain, Fault f) {
  // The refusal carries a row as well, so a client that overlooks ipError would list "Ghost".
  if (f == Fault::IpError) return "&ipError=1&cant=1&altName0=Ghost&score0=1&time0=1";
  const auto& rows = tables_[get(plain, "theID")];
  std::string out;
  // `cant` announces the number of rows. HugeCant follows it with two rows at most, and
  // MissingRowKeys says 5 whatever the table holds and leaves out score1.
  if (f == Fault::HugeCant) out += "&cant=1000000000000";
  else if (f == Fault::TextCant) out += "&cant=many";
  else if (f == Fault::MissingRowKeys) out += "&cant=5";
  else out += "&cant=" + std::to_string(rows.size());
  std::size_t shown = f == Fault::HugeCant ? std::min<std::size_t>(rows.size(), 2) : rows.size();
  for (std::size_t i = 0; i < shown; ++i) {
    std::string n = std::to_string(i);
    out += "&altName" + n + "=" + esc(rows[i].name);
    if (!(f == Fault::MissingRowKeys && i == 1)) out += "&score" + n + "=" + esc(rows[i].score);
    out += "&time" + n + "=" + esc(rows[i].time);
    if (rows[i].country) out += "&ip" + n + "=" + esc(*rows[i].country);
  }
  if (plain.count("findName")) {
    // The position counts from 0 and is that of the first row equal in all three texts, so "100"
    // does not find "100.0". With no such row the key is left out.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == get(plain, "findName") && rows[i].score == get(plain, "findScore") &&
          rows[i].time == get(plain, "findTime")) {
        out += "&position=" + (f == Fault::BadPosition ? std::string("1.5") : std::to_string(i));
        break;
      }
  }
  return out;
}

std::string ScoreServerDouble::writeReply(const Vars& plain, Fault f) {
  if (f == Fault::IpError) return "&ipError=1";
  Row row{get(plain, "name"), get(plain, "score"), get(plain, "timePlayed"), get(plain, "myIP")};
  // Stored before the echo is built, so NonFiniteScore and MissingEcho spoil only the reply and
  // not the table.
  insertRow(tables_[get(plain, "theID")], row);
  std::string out = "&name=" + esc(row.name) + "&score=" + esc(f == Fault::NonFiniteScore ? "inf" : row.score);
  if (f != Fault::MissingEcho) out += "&time=" + esc(row.time);
  return out;
}
