#include "runtime/media/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "BuildConfig.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

using media::SdlAudioEngine;
using media::Sound;
using media::SoundChannel;

namespace {

// Runs the engine on SDL's "dummy" audio driver, which consumes sound in real time without a
// sound card, so the mixer's own thread reports ends as it would on a desktop.
class SdlAudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    media::setAssetDir(buildconfig::assetDir);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    if (old) oldDriver_ = old, hadDriver_ = true;
  }
  void TearDown() override {
    if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<SdlAudioEngine> open(const char* driver, int channels = SdlAudioEngine::kDefaultChannels) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return std::make_unique<SdlAudioEngine>(channels);
  }
  // Polls (with a fake clock) until `done` or a generous wall-clock limit.
  static void pollUntil(SdlAudioEngine& engine, const bool& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < limit) {
      engine.poll(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  std::string oldDriver_;
  bool hadDriver_ = false;
};

}  // namespace

TEST_F(SdlAudioEngineTest, EndsReachTheGameOnlyThroughPoll) {
  auto engine = open("dummy");
  if (!engine->openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  Sound click = Sound::fromAppPath("sound/click.mp3");
  int completions = 0;
  auto ch = engine->play(click, 2, 0, 0.6);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { ++completions; });
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // long past its 50 ms
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ch->playing());
  engine->poll(0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ch->playing());
}

TEST_F(SdlAudioEngineTest, StoppedPlaysFreeTheirChannelAndNeverComplete) {
  auto engine = open("dummy", 2);
  if (!engine->openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  Sound chalk = Sound::fromLibrary("ChalkSound");
  Sound click = Sound::fromAppPath("sound/click.mp3");
  bool looped = false;
  auto a = engine->play(chalk, 0, 1000, 1);
  auto b = engine->play(chalk, 0, 1000, 1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->setOnComplete([&] { looped = true; });
  EXPECT_EQ(engine->play(click, 0, 0, 1), nullptr);  // both channels busy
  a->setVolume(0.2);
  a->stop();

  // The stopped play's channel serves the next play, and only that play's end is reported.
  bool clicked = false;
  auto c = engine->play(click, 0, 0, 1);
  ASSERT_NE(c, nullptr);
  c->setOnComplete([&] { clicked = true; });
  pollUntil(*engine, clicked);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(looped);
  EXPECT_TRUE(b->playing());
  engine->stopAll();
  EXPECT_FALSE(b->playing());
}

TEST_F(SdlAudioEngineTest, WithoutADeviceItPlaysSilentlyOnTheClock) {
  auto engine = open("no-such-driver");
  EXPECT_FALSE(engine->openDevice());
  Sound click = Sound::fromAppPath("sound/click.mp3");
  bool done = false;
  engine->poll(500);
  auto ch = engine->play(click, 0, 0, 1);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { done = true; });
  engine->poll(500 + click.lengthMs() - 1);
  EXPECT_FALSE(done);
  engine->poll(500 + click.lengthMs());
  EXPECT_TRUE(done);
  EXPECT_EQ(engine->play(Sound::fromAppPath("sound/missing.mp3"), 0, 0, 1), nullptr);
}

TEST_F(SdlAudioEngineTest, TheMusicStreamPlaysOneSongBesideTheEffectsAndReportsItsEndThroughPoll) {
  auto engine = open("dummy", 1);
  if (!engine->openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  Sound chalk = Sound::fromLibrary("ChalkSound");
  Sound click = Sound::fromAppPath("sound/click.mp3");
  engine->poll(1000);
  bool replacedEnded = false, ended = false;
  auto first = engine->playMusic(chalk, 0, 0.5);
  ASSERT_NE(first, nullptr);
  first->setOnComplete([&] { replacedEnded = true; });
  auto song = engine->playMusic(click, 0, 0.5);
  ASSERT_NE(song, nullptr);
  EXPECT_FALSE(first->playing()) << "a new song replaces the one before";
  EXPECT_EQ(engine->music(), song);
  EXPECT_LE(engine->musicDueMs(), 1000 + click.lengthMs()) << "the loop wakes for its end";
  EXPECT_NE(engine->play(chalk, 0, 0, 1), nullptr) << "the one effect channel is still free";
  song->setVolume(0.9);
  song->setOnComplete([&] { ended = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // long past its 50 ms
  EXPECT_FALSE(ended);
  pollUntil(*engine, ended);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(replacedEnded);
  EXPECT_EQ(engine->music(), nullptr);
  EXPECT_EQ(engine->playMusic(Sound::fromAppPath("sound/missing.mp3"), 0, 1), nullptr);
}
