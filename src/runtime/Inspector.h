// Inspector: a read-out of the running app for scenario tests and for anyone checking the game by
// hand: the display tree (names, classes, places, alpha, visibility, frames, texts) and named
// values that the app chooses to show (probes), written as JSON by the headless runner's "dump".
// An object that shows values keeps them in a Probes set, which takes them away again when the
// object goes, so the read-out never calls into a dead object.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DisplayObject;

class Inspector {
 public:
  // The probes one object set; each is removed when the set goes (unless a later probe of the
  // same name replaced it meanwhile: that one stays).
  class Probes {
   public:
    Probes() = default;
    Probes(const Probes&) = delete;
    Probes& operator=(const Probes&) = delete;
    ~Probes() { clear(); }
    void set(const std::string& name, std::function<std::string()> read);
    void clear();

   private:
    std::vector<std::pair<std::string, std::uint64_t>> set_;
  };

  // A probe without an owner (it reads only statics) or one its owner removes by name.
  static void setProbe(const std::string& name, std::function<std::string()> read);
  static void removeProbe(const std::string& name);
  static bool hasProbe(const std::string& name);
  // {"probes": {...}, "tree": {...}}
  static std::string dump(const DisplayObject& root);
  // The visible object a path names under `root`, or null. The path is steps joined by "/"; each
  // step finds, depth first below the object the step before found, the first visible object whose
  // name or class is the step's text, or the k-th with "#k" after it ("VolumeControl#2").
  static const DisplayObject* find(const DisplayObject& root, std::string_view path);

 private:
  struct Probe {
    std::uint64_t id;
    std::function<std::string()> read;
  };
  static std::map<std::string, Probe>& probes();
  static std::uint64_t put(const std::string& name, std::function<std::string()> read);
};
