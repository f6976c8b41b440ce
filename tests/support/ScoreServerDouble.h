// ScoreServerDouble: the score server's side of the protocol, for tests. It deciphers each
// request's `cip0` under the request's key, checks the digests in its codes against the session it
// issued, keeps the results written to it per table (best points first), and answers with
// URL-encoded variables: `check` with an enciphered token that holds the client id between two
// "o", `readscoreNew` with the table's rows and the place of the searched entry, `writeresults`
// with the echo of the entry. It can be told to misbehave in the ways a real server might. It is
// thread-safe: the HTTPS test server calls it from its threads, unit tests straight from a fake
// transport.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "highscore/ScoreServerConfig.h"
#include "runtime/net/UrlCoding.h"

class ScoreServerDouble {
 public:
  using Vars = net::UrlCoding::Variables;

  enum class Fault {
    None,
    IpError,               // any request: "ipError" (list and write replies)
    NoCode,                // check: a reply without "code"
    BadCode,               // check: a code that does not decipher
    TokenWithoutClientId,  // check: a token with no "o"
    TokenWithBadClientId,  // check: a client id with a character outside letters and digits
    LongToken,             // check: a token of 300 bytes
    HugeCant,              // list: cant 10^12 with two rows
    TextCant,              // list: cant "many"
    MissingRowKeys,        // list: row 1 lacks its score; rows end early with cant 5
    BadPosition,           // list: position "1.5"
    MissingEcho,           // write: no "time" in the reply
    NonFiniteScore,        // write: score "inf"
    Delay,                 // any: answer after the client's time-out
    Status500,             // any: a 500 status
    Garbage,               // any: a body that is not URL-encoded variables
    Oversized,             // any: a body larger than 256 KiB
  };

  struct Reply {
    int status = 200;
    std::string body;
    bool late = false;  // the answer should come after the client gave up
  };
  struct Seen {
    std::string request;  // "check", "readscoreNew", "writeresults"
    std::string stamp;    // the request time
    std::string plaintext;
    Vars plain;           // the plaintext's pairs, decoded
    bool codeOk = false;  // the digests matched the session
  };
  struct Row {
    std::string name, score, time;
    std::optional<std::string> country;  // none: the reply carries no "ip" key for the row
  };

  explicit ScoreServerDouble(ScoreServerConfig config);

  // Answers a request target ("/check?123&cip0=...", base path removed or not).
  Reply handle(const std::string& target);

  // A fault for one request name ("check", "readscoreNew", "writeresults"), `times` times (-1: always).
  void setFault(const std::string& request, Fault fault, int times = -1);
  void addRow(const std::string& table, Row row);
  std::vector<Seen> seen() const;
  std::vector<Row> rows(const std::string& table) const;
  // The client id of the sessions issued (the same for every check).
  static constexpr const char* kClientId = "Cl13nt";

 private:
  std::optional<Fault> takeFault(const std::string& request);
  std::string checkReply(Fault f);
  std::string listReply(const Vars& plain, Fault f);
  std::string writeReply(const Vars& plain, Fault f);

  ScoreServerConfig config_;
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<Fault, int>> faults_;
  std::map<std::string, std::vector<Row>> tables_;
  std::vector<Seen> seen_;
  std::vector<std::string> tokens_;
  int issued_ = 0;
};
