// GameFixture: the game controller on a stage of its own, with the small stand-in artwork of
// tests/data/board, a fresh data folder, the silent audio engine and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "runtime/Application.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/storage/Value.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the controller on the stage, as start-up does (1136 family unless told otherwise).
  void start(double designHeight = VexiluneMain::kTallHeight);
  // Starts again on the same data folder (a relaunch).
  void relaunch();
  // Taps the big button of the start overlay away.
  void tapStart();
  // Presses the key of a letter (a click on it).
  void press(char16_t letter);
  void advance(double ms);
  // A storage object's file as an earlier run left it, in the data folder.
  void storeFile(const std::string& object, const std::string& bytes);
  // The value a storage object holds on disk now (as the next start reads it).
  storage::Value storedOnDisk(const std::string& object);
  // How many files of a storage object were set aside.
  int setAsideFiles(const std::string& object) const;
  std::filesystem::path dataDir;
  std::unique_ptr<Application> app;
  std::shared_ptr<Vexilune> game;
  media::SilentAudioEngine* audio = nullptr;
};
