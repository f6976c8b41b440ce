/*
 * Brings the process-wide state of the game to a known point before each test, and clears much of
 * it afterwards. SetUp() prepares singletons and statics but builds no game: start() does that,
 * and must run before tapStart() or press(), which reach into the game. relaunch() repeats part of
 * the reset and calls start() again.
 */
#include "tests/support/GameFixture.h"
#include "tests/support/TestDir.h"

#include "ads/SmaatoProvider.h"
#include "audio/AudioDialog.h"
#include "game/GameArt.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/VexiluneMain.h"
#include "game/dashRow/DashRows.h"
#include "game/letterSelect/LetterRows.h"
#include "highscore/RegHighScore.h"
#include "highscore/ScoreServerClient.h"
#include "highscore/ScoreStore.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"
#include "runtime/media/AssetPath.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

void GameFixture::SetUp() {
  Scheduler::instance().reset();
  ArtLibrary::instance().setDir(std::string(VEXILUNE_TEST_DATA) + "/board");
  GameArt::registerClasses();
  media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
  auto e = std::make_unique<media::SilentAudioEngine>();
  // Taken before the move, since `e` is empty after it; the fixture itself does not own the
  // engine.
  audio = e.get();
  media::AudioEngine::install(std::move(e));
  dataDir = uniqueTestDir("vexilune-game");
  std::filesystem::remove_all(dataDir);
  storage::Storage::setDataDir(dataDir);
  device::setExtensionsEnabled(false);
  MyAD::extContext.reset();
  AudioDialog::resetForTests();
  ScoreStore::resetRun();
  ScoreServerClient::resetRun();
  RegHighScore::releaseShared();
}

void GameFixture::TearDown() {
  game.reset();
  app.reset();
  media::AudioEngine::install(nullptr);
  ArtLibrary::instance().setDir("");
  device::Services::reset();
  Scheduler::instance().reset();
}

void GameFixture::start(double designHeight) {
  game.reset();
  app = std::make_unique<Application>(static_cast<int>(VexiluneMain::kDesignWidth), static_cast<int>(designHeight));
  VexiluneMain::screenHeightOrig = designHeight;
  VexiluneMain::isIPHONE5 = designHeight == VexiluneMain::kTallHeight;
  // True for every height other than kMiddleHeight, not just for small ones.
  ThemeInstance::oldScreen = designHeight != VexiluneMain::kMiddleHeight;
  Vexilune::maxWordLen = DashRows::kLongestWord;
  Vexilune::menuStatus = "inGame";
  game = make<Vexilune>(VexiluneMain::kDesignWidth, designHeight, make<Sprite>());
  app->stage().addChild(game);
}

void GameFixture::relaunch() {
  game.reset();
  app.reset();
  storage::Storage::resetForTests();
  // The folder is set again but, unlike in SetUp(), not deleted, so the new game finds the files
  // of the last one.
  storage::Storage::setDataDir(dataDir);
  AudioDialog::resetForTests();
  ScoreStore::resetRun();
  ScoreServerClient::resetRun();
  RegHighScore::releaseShared();
  // screenHeightOrig still holds the height given to the last start(), so the same layout comes
  // back.
  start(VexiluneMain::screenHeightOrig);
}

void GameFixture::tapStart() {
  auto b = game->overlay()->bigButton();
  // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for the
  // failure.
  ASSERT_TRUE(b);
  b->dispatch("interaction");
  advance(300);
}

void GameFixture::press(char16_t letter) {
  auto key = game->tasten->key(letter);
  ASSERT_TRUE(key) << "no key for a letter";
  Event click(events::kClick, true);
  key->dispatchEvent(click);
}

void GameFixture::advance(double ms) { Scheduler::instance().advance(ms); }
