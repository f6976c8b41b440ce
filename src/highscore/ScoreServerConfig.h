// ScoreServerConfig: where the score server is and the values shared with it: the base URL (the
// HTTPS address of its root, ending in "/"), the three cipher keys (8 ASCII letters and digits
// each: check, list read, write), the four-letter check word and the two-letter code marker. The
// game takes them from the build settings; a configuration whose base URL is empty, or any of
// whose values is not of its form, is no server: nothing is ever sent. The values are never logged.
#pragma once

#include <string>

class ScoreServerConfig {
 public:
  std::string baseUrl;
  std::string key_check;
  std::string key_getScores;
  std::string key_write;
  std::string checkWord;
  std::string codeMarker;

  // Whether there is a server to talk to and every shared value is of its form.
  bool configured() const;
  // The build's settings.
  static ScoreServerConfig fromBuild();
};
