/*
 * Tests loading and playing through the installed engine, here a silent one that logs each play
 * and moves only when poll is given a time. That makes ends exact: a test starts plays, polls to
 * just before and then at the due time, and looks at callbacks, log and active count. Asset folder
 * and engine are global state, so the fixture sets both before each test and resets them after it.
 */
#include "runtime/media/Sound.h"

#include <gtest/gtest.h>

#include "tests/support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "BuildConfig.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/media/SoundChannel.h"

using media::AudioEngine;
using media::SilentAudioEngine;
using media::Sound;
using media::SoundChannel;

namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    media::setAssetDir(buildconfig::assetDir);
    auto engine = std::make_unique<SilentAudioEngine>();
    // The raw pointer is taken before the move, since install takes over ownership. It stays valid
    // only until another engine is installed.
    silent = engine.get();
    AudioEngine::install(std::move(engine));
  }
  void TearDown() override {
    AudioEngine::install(nullptr);
    media::setAssetDir(buildconfig::assetDir);
  }
  SilentAudioEngine* silent = nullptr;
};

}  // namespace

TEST_F(SoundTest, GameSoundsLoadWithTheLengthsTheyWereMadeWith) {
  // The generator's lengths: the encoder's delay and padding must not count.
  struct Case {
    const char* path;
    double ms;
  };
  for (Case c : {Case{"sound/applause.mp3", 1500}, Case{"sound/library/ChalkSound.mp3", 800},
                 Case{"sound/library/ScribbleSound.mp3", 800}, Case{"sound/click.mp3", 50}}) {
    Sound s = Sound::fromAppPath(c.path);
    ASSERT_TRUE(s.loaded()) << c.path;
    // One MPEG-1 frame at 44.1 kHz holds 1152 samples, about 26 ms, so a tolerance of 1 ms shows
    // up even a single frame of encoder padding counted as sound.
    EXPECT_NEAR(s.lengthMs(), c.ms, 1.0) << c.path;
  }
  for (const char* p : {"sound/suc.mp3", "sound/wrong.mp3", "/sound/Ohhh.mp3", "sound/Clicking_01.mp3",
                        "sound/button_click.mp3", "sound/GentleClick.mp3", "sound/Buttonclicklevel.mp3"}) {
    Sound s = Sound::fromAppPath(p);
    EXPECT_TRUE(s.loaded()) << p;
    EXPECT_GT(s.lengthMs(), 20) << p;
    EXPECT_LT(s.lengthMs(), 1000) << p;
  }
  EXPECT_EQ(Sound::fromLibrary("Success").path(), "sound/library/Success.mp3");
  EXPECT_TRUE(Sound::fromLibrary("Success").loaded());
}

TEST_F(SoundTest, MissingUnreadableOrRefusedFilesPlayNothing) {
  std::filesystem::path dir = uniqueTestDir("vexilune-sound");
  std::filesystem::remove_all(dir);
  // A folder bearing the name of a sound: the path exists, but there is no file to read.
  std::filesystem::create_directories(dir / "sound" / "folder.mp3");
  std::ofstream(dir / "sound" / "text.mp3") << "this is no sound at all, only some text\n";
  std::ofstream(dir / "sound" / "empty.mp3");
  media::setAssetDir(dir);

  for (Sound s : {Sound::fromAppPath("sound/missing.mp3"), Sound::fromAppPath("sound/text.mp3"),
                  Sound::fromAppPath("sound/empty.mp3"), Sound::fromAppPath("sound/folder.mp3"),
                  Sound::fromAppPath("../sound/click.mp3"), Sound::fromLibrary("Nothing"), Sound()}) {
    EXPECT_FALSE(s.loaded()) << s.path();
    EXPECT_EQ(s.lengthMs(), 0);
    EXPECT_EQ(s.play(), nullptr) << s.path();
  }
  // Refused sounds must not reach the engine at all; a play that was started and ended at once
  // would have left a log entry.
  EXPECT_TRUE(silent->log().empty());
  std::filesystem::remove_all(dir);
}

TEST_F(SoundTest, SilentEngineLogsPlaysAndCompletesThemOnTheClock) {
  Sound chalk = Sound::fromLibrary("ChalkSound");
  // Moves the clock off zero, so that a start time or an end wrongly counted from 0 would show.
  silent->poll(1000);
  int completions = 0;
  std::shared_ptr<SoundChannel> ch = chalk.play(2, 0, 0.6);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { ++completions; });

  ASSERT_EQ(silent->log().size(), 1u);
  const SilentAudioEngine::Play& p = silent->log()[0];
  EXPECT_EQ(p.path, "sound/library/ChalkSound.mp3");
  EXPECT_EQ(p.atMs, 1000);
  EXPECT_EQ(p.startMs, 2);
  EXPECT_EQ(p.loops, 0);
  EXPECT_DOUBLE_EQ(p.volume, 0.6);

  // With a sound of 800 ms this is 1000 + 800 - 2 = 1798: still playing at 1797, complete at 1798.
  double end = 1000 + chalk.lengthMs() - 2;  // played from 2 ms in
  silent->poll(end - 1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ch->playing());
  silent->poll(end);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ch->playing());
  // A much later poll must not report the same end again.
  silent->poll(end + 10000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(silent->activeCount(), 0);
}

TEST_F(SoundTest, LoopsRepeatFromTheStartPosition) {
  Sound click = Sound::fromAppPath("sound/click.mp3");
  bool done = false;
  auto ch = click.play(10, 2, 1);
  ASSERT_NE(ch, nullptr);
  ch->setOnComplete([&] { done = true; });
  // Two loops mean two repeats after the first pass, each starting at 10 ms again. For a 50 ms
  // click that is (50 - 10) * 3 = 120 ms, where repeats from 0 would give 140.
  double total = (click.lengthMs() - 10) * 3;
  silent->poll(total - 0.5);
  EXPECT_FALSE(done);
  silent->poll(total);
  EXPECT_TRUE(done);
  EXPECT_EQ(click.play(click.lengthMs(), 0, 1), nullptr);  // starting at the end plays nothing
}

TEST_F(SoundTest, StoppedPlaysNeverCompleteAndVolumeIsTheChannelsOwn) {
  Sound suc = Sound::fromAppPath("sound/suc.mp3");
  Sound applause = Sound::fromAppPath("sound/applause.mp3");
  std::vector<std::string> order;
  double volume = 0.6;
  auto a = suc.play(0, 0, volume);
  auto b = applause.play(0, 0, volume);
  volume = 0.1;  // the caller's volume changing later reaches neither play
  EXPECT_DOUBLE_EQ(a->volume(), 0.6);
  b->setVolume(0.3);
  EXPECT_DOUBLE_EQ(b->volume(), 0.3);
  // The log keeps the volume a play started with, so the later setVolume on the channel does not
  // alter it. Index 1 is `b`, the second play started.
  EXPECT_DOUBLE_EQ(silent->log()[1].volume, 0.6);

  // A completion callback that stops another play due in the same poll: that one never completes.
  auto c = suc.play(0, 0, 1);
  // `a` and `c` play the same sound from time 0 and fall due together. `a` started first and is
  // reported first, so poll has to look again at whether `c` was stopped before it calls its
  // callback.
  a->setOnComplete([&] {
    order.push_back("a");
    c->stop();
  });
  c->setOnComplete([&] { order.push_back("c"); });
  b->setOnComplete([&] { order.push_back("b"); });
  b->stop();
  EXPECT_FALSE(b->playing());
  b->stop();  // a second stop does nothing
  silent->poll(10000);
  EXPECT_EQ(order, std::vector<std::string>{"a"});
  EXPECT_EQ(silent->activeCount(), 0);
}

TEST_F(SoundTest, ChannelsRunOutAndComeBackWhenPlaysEnd) {
  Sound click = Sound::fromAppPath("sound/click.mp3");
  std::vector<std::shared_ptr<SoundChannel>> plays;
  // Fills each channel, so the next play has none left and returns null.
  for (int i = 0; i < AudioEngine::kDefaultChannels; ++i) plays.push_back(click.play());
  for (auto& p : plays) ASSERT_NE(p, nullptr);
  EXPECT_EQ(click.play(), nullptr);

  // A play started from a completion callback holds a channel from this moment on.
  std::shared_ptr<SoundChannel> again;
  // The callback runs while poll is still ending the other plays. The new play must find a channel
  // already given back, start at the poll's own time, and not be ended by that same poll, which
  // leaves exactly one active.
  plays[0]->setOnComplete([&] { again = click.play(); });
  silent->poll(click.lengthMs());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->playing());
  EXPECT_EQ(silent->log().back().atMs, click.lengthMs());
  EXPECT_EQ(silent->activeCount(), 1);
}

TEST_F(SoundTest, ReplacingTheEngineStopsItsPlaysQuietly) {
  bool completed = false;
  auto ch = Sound::fromAppPath("sound/wrong.mp3").play();
  ch->setOnComplete([&] { completed = true; });
  AudioEngine::install(nullptr);  // destroys the engine under the channel
  // The fixture's pointer now dangles, so it is cleared before anything can use it.
  silent = nullptr;
  EXPECT_FALSE(ch->playing());
  // The channel object outlives its engine through the shared_ptr, so stop and setVolume have to
  // do nothing once the engine is gone.
  ch->stop();
  ch->setVolume(0.5);
  // current() still yields an engine after install(nullptr); polling it far ahead must not
  // complete a play of the old one.
  AudioEngine::current().poll(100000);
  EXPECT_FALSE(completed);
}
