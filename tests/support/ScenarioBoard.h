// ScenarioBoard: a window size and a theme that a scenario test runs the game on, named for the
// test's parameter list.
#pragma once

#include <ostream>
#include <string>

struct ScenarioBoard {
  const char* size;   // "WxH"
  const char* theme;  // "0" chalkboard, "1" paper
};

inline void PrintTo(const ScenarioBoard& b, std::ostream* os) { *os << b.size << " theme " << b.theme; }

// The parameter's name in a test's name: "s640_1136_0".
inline std::string boardName(const ScenarioBoard& b) {
  std::string n = std::string(b.size) + "_" + b.theme;
  for (char& c : n)
    if (c == 'x') c = '_';
  return "s" + n;
}
