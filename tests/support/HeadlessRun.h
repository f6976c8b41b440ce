// HeadlessRun: runs the game binary headless with a script in a fresh folder and reads back its
// read-outs (dumps) and screenshots, for scenario tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/Value.h"

struct HeadlessRun {
  std::filesystem::path dir;  // holds the script, the shots and the data folder
  int exitCode = -1;
  std::string output;  // what the game printed

  // A fresh folder under the test's temporary directory (kept: shots can be looked at).
  explicit HeadlessRun(const std::string& name);
  // Runs the game; `extraArgs` and `env` (e.g. "LANG=de_DE.UTF-8") are added.
  int run(const std::string& script, const std::string& size, const std::vector<std::string>& extraArgs = {},
          const std::vector<std::string>& env = {});
  // Runs the game with exactly these arguments (each passed as one word), under env(1) with `env` (NAME=VALUE, or
  // "-u" then NAME to take a variable away); with `limitSeconds`, a run still going then is stopped.
  int runArgs(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int limitSeconds = 0);
  // Stores the current options' marker and the general options with `theme` (and one or two
  // players) in the run's data folder, so the game starts so without the device-language reset.
  void storeOptions(const std::string& theme, bool twoPlayers = false) const;
  // A dump written by the script ("dump NAME.json").
  std::optional<storage::Value> dump(const std::string& name) const;
  static std::string probe(const storage::Value& dump, const std::string& key);
  // The first node (depth first) whose name is `name`.
  static const storage::Value* find(const storage::Value& node, const std::string& name);
  // The first node (depth first) of a class under `node`.
  static const storage::Value* ofClass(const storage::Value& node, const std::string& cls);
  // "tap X Y" at the centre of a node's bounds, and at a named node of a dump ("" when none).
  static std::string tapAt(const storage::Value& node);
  static std::string tapOn(const storage::Value& dump, const std::string& name);

 private:
  // `rawTail` is added to the shell command as it stands (the extra arguments of `run`).
  int launch(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& rawTail,
             int limitSeconds = 0);
};
