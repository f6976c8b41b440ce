#include "BenchGame.h"

#include "game/GameArt.h"
#include "game/RateScreen.h"
#include "game/ThemeInstance.h"
#include "game/VexiluneMain.h"
#include "runtime/device/Services.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

BenchGame::BenchGame(const std::string& folder) : dir_(std::filesystem::temp_directory_path() / folder) {
  Scheduler::instance().reset();
  std::filesystem::remove_all(dir_);
  storage::Storage::setDataDir(dir_);
  device::setExtensionsEnabled(false);
  GameArt::registerClasses();
  RateScreen::resetForTests();
  app_ = std::make_unique<Application>(1080, 1920);
  VexiluneMain::screenHeightOrig = VexiluneMain::kTallHeight;
  VexiluneMain::isIPHONE5 = true;
  ThemeInstance::oldScreen = true;
  root_ = make<Sprite>();
  root_->setScaleX(1080.0 / VexiluneMain::kDesignWidth);
  root_->setScaleY(1920.0 / VexiluneMain::kTallHeight);
  app_->stage().addChild(root_);
  game_ = make<Vexilune>(VexiluneMain::kDesignWidth, VexiluneMain::kTallHeight, make<Sprite>());
  root_->addChild(game_);
  Scheduler::instance().advance(400);
  app_->renderNow();
}

BenchGame::~BenchGame() {
  game_.reset();
  root_.reset();
  app_.reset();
  Scheduler::instance().reset();
  storage::Storage::resetForTests();
  RateScreen::resetForTests();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
