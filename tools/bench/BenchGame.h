// BenchGame: the game controller on a 1080×1920 stage (the 1136 family) with a fresh data folder of
// its own, on the virtual clock, for benchmarks of what the game shows; everything goes with it.
// Without `withGame` the stage and the folder are set up and the caller builds the controller.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameArt.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "runtime/Application.h"
#include "runtime/device/Services.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

struct BenchGame {
  std::filesystem::path dir;
  Application app{1080, 1920};
  std::shared_ptr<Sprite> root = make<Sprite>();
  std::shared_ptr<Vexilune> game;

  explicit BenchGame(const std::string& name, bool withGame = true)
      : dir(std::filesystem::temp_directory_path() / name) {
    Scheduler::instance().reset();
    std::filesystem::remove_all(dir);
    storage::Storage::setDataDir(dir);
    device::setExtensionsEnabled(false);
    GameArt::registerClasses();
    VexiluneMain::screenHeightOrig = 1136;
    VexiluneMain::isIPHONE5 = true;
    ThemeInstance::oldScreen = true;
    root->setScaleX(1080.0 / 640);
    root->setScaleY(1920.0 / 1136);
    app.stage().addChild(root);
    if (!withGame) return;
    game = make<Vexilune>(640, 1136, make<Sprite>());
    root->addChild(game);
    Scheduler::instance().advance(400);
    app.renderNow();
  }
  ~BenchGame() {
    game.reset();
    root.reset();
    Scheduler::instance().reset();
    storage::Storage::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
