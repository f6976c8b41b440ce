// ScenarioSteps: what scenario scripts are made of: the stage point of a named node or of the
// start overlay's button in a dump, a tap there as a script line, and the keys that hit or miss a
// word.
#pragma once

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/dashRow/DashButton.h"
#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"

namespace scenario {

using storage::Value;

// A stage size and a theme to run on, with a short name for the runs' folders and shots.
struct Board {
  const char* size;
  const char* theme;
  const char* tag = "";
};

inline void PrintTo(const Board& b, std::ostream* os) { *os << b.size << " theme " << b.theme; }

// The centre of a named node's bounds on the stage.
inline std::pair<int, int> centre(const Value& dump, const std::string& name) {
  const Value* n = HeadlessRun::find(dump.get("tree"), name);
  if (!n) return {-1, -1};
  const Value& b = n->get("bounds");
  return {static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2),
          static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)};
}

// The first node of a class.
inline const Value* findClass(const Value& node, const std::string& cls) {
  if (text::toUtf8(node.get("class").asText()) == cls) return &node;
  for (const auto& c : node.get("children").asArray())
    if (const auto* f = findClass(c, cls)) return f;
  return nullptr;
}

// The centre of the start overlay's big button; (-1, -1) when it is not shown.
inline std::pair<int, int> startButton(const Value& dump) {
  const Value* n = findClass(dump.get("tree"), "MainMenuButton");
  if (!n) return {-1, -1};
  const Value& b = n->get("bounds");
  return {static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2),
          static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)};
}

inline std::string tap(std::pair<int, int> p) {
  return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}

inline std::string keyName(char16_t letter) { return "letter" + std::to_string(letter - u'A') + "_mc"; }

// The keys a word needs, and keys it does not have.
inline std::vector<char16_t> hits(const Text& word) {
  std::set<char16_t> s;
  for (char16_t c : word)
    if (DashButton::guessable(c)) s.insert(DashButton::downgrade(c));
  return {s.begin(), s.end()};
}
inline std::vector<char16_t> misses(const Text& word) {
  auto h = hits(word);
  std::vector<char16_t> out;
  for (char16_t c = u'Z'; c >= u'A'; --c)
    if (std::find(h.begin(), h.end(), c) == h.end()) out.push_back(c);
  return out;
}

}  // namespace scenario
