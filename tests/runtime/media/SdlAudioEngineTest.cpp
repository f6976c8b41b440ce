/*
 * Plays short sounds through SDL_mixer and checks when their ends, and the opening and closing of
 * the device, become visible to the game. Two clocks run side by side: the mixer consumes samples
 * in real time, while the engine knows only the milliseconds handed to poll. Sleeping therefore
 * lets a sound run out, and a later poll delivers its completion callback on the test's own
 * thread. Tests that need a device open one first and skip if SDL cannot provide it.
 */
#include "runtime/media/SdlAudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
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
    // The text is copied into a string because a later setenv may invalidate the pointer getenv
    // returned. The separate flag tells a variable that was unset from one that was set to empty
    // text.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    if (old) oldDriver_ = old, hadDriver_ = true;
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a driver name left behind would change the
    // audio of tests that run later.
    if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<SdlAudioEngine> open(const char* driver, int channels = SdlAudioEngine::kDefaultChannels) {
    // SDL reads this variable when its audio starts, so it has to be set before the engine gets a
    // chance to open the device.
    setenv("SDL_AUDIODRIVER", driver, 1);
    return std::make_unique<SdlAudioEngine>(channels);
  }
  // Polls (with a fake clock) until `done` or a generous wall-clock limit.
  static void pollUntil(SdlAudioEngine& engine, const bool& done, double nowMs = 0) {
    // The limit turns an end that never comes into a failed expectation in the caller instead of a
    // hang. `done` is a reference to the flag the callback sets during poll, so the loop sees the
    // change without any locking.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < limit) {
      engine.poll(nowMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Whether SDL_mixer holds an open device.
  static bool deviceOpen() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 0 means closed.
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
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
  // The sound has run out in the mixer, yet the channel still counts as playing, because that
  // state changes together with the callback in poll.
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
  // No poll runs between the stop and this play, so with both channels taken before, a non-null
  // result shows that stop frees its channel at once.
  auto c = engine->play(click, 0, 0, 1);
  ASSERT_NE(c, nullptr);
  c->setOnComplete([&] { clicked = true; });
  pollUntil(*engine, clicked);
  EXPECT_TRUE(clicked);
  // The polls that delivered c's end would also have delivered a late end for the stopped play,
  // had one been queued.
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
  // This sets the clock the play starts from. The sound is then due at 500 plus its length: a poll
  // one millisecond earlier must not end it, and a poll at exactly that time must.
  engine->poll(500);
  auto ch = engine->play(click, 0, 0, 1);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { done = true; });
  engine->poll(500 + click.lengthMs() - 1);
  EXPECT_FALSE(done);
  engine->poll(500 + click.lengthMs());
  EXPECT_TRUE(done);
  // Silent playing does not hide a file that cannot be loaded: the caller still gets null.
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
  // These polls pass time 0, which is before the 1000 the song started at, so the clock cannot
  // bring its end about. It has to come from the mixer.
  pollUntil(*engine, ended);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(replacedEnded);
  EXPECT_EQ(engine->music(), nullptr);
  EXPECT_EQ(engine->playMusic(Sound::fromAppPath("sound/missing.mp3"), 0, 1), nullptr);
}

TEST_F(SdlAudioEngineTest, TheDeviceClosesAfterTheQuietTimeAndOpensAgainForTheNextSound) {
  auto engine = open("dummy");
  if (!engine->openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  Sound click = Sound::fromAppPath("sound/click.mp3");
  // The first round starts with the device already open. The second starts after the first has
  // closed it, so its play has to open it again.
  for (double start : {0.0, 5000.0}) {
    engine->poll(start);
    bool done = false;
    auto ch = engine->play(click, 0, 0, 1);
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(deviceOpen());
    ch->setOnComplete([&] { done = true; });
    // The clock is held at `start` while the sound really plays, so the quiet time counts from
    // exactly `start` and the due time below can be compared for equality.
    pollUntil(*engine, done, start);
    ASSERT_TRUE(done);
    // Nothing to wait for but the close: the loop sleeps until then, and after it for good.
    EXPECT_FALSE(engine->busy());
    EXPECT_EQ(engine->musicDueMs(), start + SdlAudioEngine::kQuietMs);
    engine->poll(start + SdlAudioEngine::kQuietMs - 1);
    EXPECT_TRUE(deviceOpen());
    engine->poll(start + SdlAudioEngine::kQuietMs);
    EXPECT_FALSE(deviceOpen());
    EXPECT_FALSE(engine->busy());
    EXPECT_EQ(engine->musicDueMs(), std::numeric_limits<double>::infinity());
  }
}

TEST_F(SdlAudioEngineTest, ASilentSongGoesOnWhileTheDeviceIsClosedAndResumesWhereItWouldBe) {
  auto engine = open("dummy");
  if (!engine->openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  Sound song = Sound::fromAppPath("music/song1.mp3");
  // The song has to outlast the quiet time and still leave room for the jump to half a second
  // before its end.
  ASSERT_GT(song.lengthMs(), 4000);
  engine->poll(0);
  int ended = 0;
  auto ch = engine->playMusic(song, 0, 0);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { ++ended; });
  engine->poll(SdlAudioEngine::kQuietMs);
  EXPECT_FALSE(deviceOpen()) << "a song at volume 0 is not heard";
  EXPECT_TRUE(ch->playing());
  EXPECT_EQ(engine->musicDueMs(), song.lengthMs()) << "the loop still wakes for its end";
  engine->poll(song.lengthMs() - 500);
  EXPECT_FALSE(engine->busy());

  // Heard again half a second before its end: the stream resumes there and ends in about that.
  ch->setVolume(0.5);
  EXPECT_TRUE(deviceOpen());
  bool done = false;
  // This replaces the first callback, which is why `ended` is still 0 after the song finishes.
  ch->setOnComplete([&] { done = true; });
  auto before = std::chrono::steady_clock::now();
  pollUntil(*engine, done, song.lengthMs() - 500);
  EXPECT_TRUE(done);
  // A stream restarted from its beginning would need more than the 4000 ms asserted above, so it
  // could not meet this bound. Half a second of sound plus the reopening fits.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500));
  EXPECT_EQ(ended, 0);

  // A silent song ends on the game clock once, however late the loop looks.
  bool second = false;
  int secondEnds = 0;
  engine->poll(song.lengthMs());
  auto next = engine->playMusic(song, 0, 0);
  ASSERT_NE(next, nullptr);
  next->setOnComplete([&] { ++secondEnds, second = true; });
  engine->poll(song.lengthMs() + SdlAudioEngine::kQuietMs);
  EXPECT_FALSE(deviceOpen());
  // The song started at one length and is due at two, so this poll comes a whole length late. The
  // poll a millisecond later checks that the end is not reported again.
  engine->poll(3 * song.lengthMs());
  engine->poll(3 * song.lengthMs() + 1);
  EXPECT_TRUE(second);
  EXPECT_EQ(secondEnds, 1);
}
