// BenchBoard: the game controller on a 1080×1920 stage of the tall family, with a fresh data
// folder and a chosen word list, as the benchmarks of the board and its dialogs build it.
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
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"

struct BenchBoard {
  std::unique_ptr<Application> app;
  std::shared_ptr<Sprite> root;
  std::shared_ptr<Vexilune> game;

  explicit BenchBoard(const std::string& wordList = "en") {
    Scheduler::instance().reset();
    auto dir = std::filesystem::temp_directory_path() / "vexilune-bench";
    std::filesystem::remove_all(dir);
    storage::Storage::setDataDir(dir);
    auto chosen = storage::StorageObject::getLocal("chosenVoc-Base8");
    chosen->data()["state"] = storage::Value(storage::Value::Array{storage::Value(wordList)});
    device::setExtensionsEnabled(false);
    GameArt::registerClasses();
    app = std::make_unique<Application>(1080, 1920);
    VexiluneMain::screenHeightOrig = 1136;
    VexiluneMain::isIPHONE5 = true;
    ThemeInstance::oldScreen = true;
    root = make<Sprite>();
    root->setScaleX(1080.0 / 640);
    root->setScaleY(1920.0 / 1136);
    app->stage().addChild(root);
  }
  void build() {
    game = make<Vexilune>(640, 1136, make<Sprite>());
    root->addChild(game);
  }
};
