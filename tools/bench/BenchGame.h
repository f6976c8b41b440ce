// BenchGame: the game controller at 1080×1920 (the 1136 family) on a fresh data folder of its own,
// on the stage with its first frame drawn, for benchmarks of what the controller shows. It takes
// the controller, the stage and the folder away again when it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/Vexilune.h"
#include "runtime/Application.h"

class BenchGame {
 public:
  // `folder`: the data folder's name under the system's temporary folder.
  explicit BenchGame(const std::string& folder);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Application& app() { return *app_; }
  Vexilune& game() { return *game_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Application> app_;
  std::shared_ptr<Sprite> root_;
  std::shared_ptr<Vexilune> game_;
};
