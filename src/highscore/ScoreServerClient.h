// ScoreServerClient: one score table's talk with the score server. `loadDayLeaders` fetches the
// table's online list (opening a session with `check` first when none is held), and `writeresults`
// sends a saved result. Every request is a GET whose query is enciphered (DES under the request's
// key, Base64, escaped) into the one parameter `cip0`; replies are URL-encoded variables.
//
// The session (token `tt` and client id `ip`) is shared by the three tables and kept across runs
// in "lastSecret". A token whose client id (the part between its first two "o") is not made of
// ASCII letters and digits, or that is longer than 256 bytes, is no session: it is neither held
// nor stored. Values are escaped inside the plaintexts, numbers go out as whole decimals ("150"),
// and a country code that is not two letters goes out as "non". `ipError` replies renew the
// session at most twice in a row per table; a good list reply or the screen's next call starts the
// count again. Failed requests and unreadable replies change nothing. Without a configured server
// no request is ever made.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>

#include "highscore/ScoreServerConfig.h"
#include "highscore/ScoreTableLink.h"
#include "runtime/net/HttpService.h"
#include "runtime/net/UrlCoding.h"
#include "runtime/text/Text.h"

class ScoreServerClient {
 public:
  // Longest session token taken, in UTF-8 bytes.
  static constexpr std::size_t kMaxTokenBytes = 256;
  // Most rows read from one list reply.
  static constexpr int kMaxRows = 1000;
  // Session renewals after `ipError` replies in a row, per table.
  static constexpr int kMaxRenewals = 2;

  // The shared session: the token and the client id, none while not held; `lastDD` is the stored
  // pair found at construction or the pair of the last `check` reply.
  static std::optional<Text> tt;
  static std::optional<Text> ip;
  static std::optional<storage::Value::Array> lastDD;

  // Takes the session stored in "lastSecret" (an array of exactly [token, client id] whose client
  // id is the token's), unless `reset` is set or a table of this run already found a stored pair.
  static void takeStoredSession(bool reset);
  // Forgets the shared session (a new run, in tests).
  static void resetRun();
  // The client id of a token: the text between its first and second "o" (or its end); none when
  // that is empty, holds anything but ASCII letters and digits, or the token is too long.
  static std::optional<Text> clientIdOf(const Text& token);

  ScoreServerClient(ScoreTableLink& table, net::HttpService& http,
                    ScoreServerConfig config = ScoreServerConfig::fromBuild());
  ScoreServerClient(const ScoreServerClient&) = delete;
  ScoreServerClient& operator=(const ScoreServerClient&) = delete;

  // Fetches the online list (the screen's call at each showing: the renewal count starts again).
  void loadDayLeaders();
  // Whether a result can be sent now: a server, a token and a client id.
  bool canSend() const;
  // Sends a saved result [name, points, clicks, rounds] (`add` calls it as its last step). Does
  // nothing when canSend() is false.
  void writeresults(const Text& name, double score, double clicks, double rounds);

  // The random identifier of the table's last `check`.
  Text myIP;
  // A result was sent and its placed story is not yet written to "lastStory2" + table id.
  bool addedIt = false;

  // Requests still waiting for their reply.
  std::size_t pending() const;

 private:
  using Vars = net::UrlCoding::Variables;

  void fetch();
  void renew();
  void check();
  void readscoreNew();
  void onCheck(const Vars& reply);
  void onList(const Vars& reply);
  void onWrite(const Vars& reply);
  // Sends `plaintext` to `request` enciphered under `key`; `onReply` gets the readable replies.
  void send(const std::string& request, const std::string& key, const std::string& plaintext,
            std::function<void(const Vars&)> onReply);

  ScoreTableLink& table_;
  net::HttpService& http_;
  ScoreServerConfig config_;
  int renewals_ = 0;
  std::list<net::HttpService::Request> requests_;
};
