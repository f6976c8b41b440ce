/*
 * Takes the score server's settings from the build's constants and tests their form alone, without
 * contacting the server.
 */
#include "highscore/ScoreServerConfig.h"

#include <algorithm>

#include "BuildConfig.h"

namespace {

bool all(const std::string& s, std::size_t length, bool (*ok)(char)) {
  return s.size() == length && std::all_of(s.begin(), s.end(), ok);
}
// Explicit ASCII ranges keep the result independent of the locale.
bool alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool ScoreServerConfig::configured() const {
  return baseUrl.size() > 9 && baseUrl.starts_with("https://") && baseUrl.back() == '/' && all(key_check, 8, alnum) &&
         all(key_getScores, 8, alnum) && all(key_write, 8, alnum) && all(checkWord, 4, lower) &&
         all(codeMarker, 2, upper);
}

ScoreServerConfig ScoreServerConfig::fromBuild() {
  // Values go in by position, so this order must match the field order in the class.
  return {buildconfig::scoreServerUrl, buildconfig::scoreKeyCheck,  buildconfig::scoreKeyList,
          buildconfig::scoreKeyWrite,  buildconfig::scoreCheckWord, buildconfig::scoreCodeMarker};
}
