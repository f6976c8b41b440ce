// Inspector: a read-out of the running app for scenario tests and for anyone checking the game by
// hand: the display tree (names, classes, places, alpha, visibility, frames, texts) and named
// values that the app chooses to show (probes), written as JSON by the headless runner's "dump".
#pragma once

#include <functional>
#include <map>
#include <string>

class DisplayObject;

class Inspector {
 public:
  static void setProbe(const std::string& name, std::function<std::string()> read);
  static void removeProbe(const std::string& name);
  // {"probes": {...}, "tree": {...}}
  static std::string dump(const DisplayObject& root);

 private:
  static std::map<std::string, std::function<std::string()>>& probes();
};
