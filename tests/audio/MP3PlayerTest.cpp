/*
 * Runs the playlist player on virtual time over a silent engine that logs the path, time and
 * volume of each song it starts. Most tests call setIngame(), advance the scheduler and compare
 * that log with start times worked out from the songs' own lengths. The engine must be installed
 * and an Application must exist before time moves, because the application's tick is what notices
 * that a song has ended. The last test starts and relaunches the whole game instead, to see that a
 * single song is left playing.
 */
#include "audio/MP3Player.h"

#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"
#include "tests/support/TestDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioDialog.h"
#include "game/Settings.h"
#include "runtime/Application.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

namespace {

constexpr const char* kSong1 = "music/song1.mp3";
constexpr const char* kSong2 = "music/song2.mp3";

class MP3PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    auto engine = std::make_unique<media::SilentAudioEngine>();
    // Taken before the engine is handed over; valid until TearDown() installs null in its place.
    audio = engine.get();
    media::AudioEngine::install(std::move(engine));
    dataDir = uniqueTestDir("vexilune-music");
    storage::Storage::setDataDir(dataDir);
    AudioDialog::resetForTests();
    app = std::make_unique<Application>(400, 400);  // its tick hook polls the engine
  }
  void TearDown() override {
    // The app goes before the engine that its tick hook polls. The asset folder is set again
    // because one test points it elsewhere.
    app.reset();
    media::AudioEngine::install(nullptr);
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    Scheduler::instance().reset();
    std::filesystem::remove_all(dataDir);
  }
  std::vector<std::string> songs() const {
    std::vector<std::string> paths;
    for (const auto& p : audio->musicLog()) paths.push_back(p.path);
    return paths;
  }
  static double length(const char* path) { return media::Sound::fromAppPath(path).lengthMs(); }

  media::SilentAudioEngine* audio = nullptr;
  std::unique_ptr<Application> app;
  std::filesystem::path dataDir;
};

// An asset folder whose music folder holds the given files (copied from the game's sounds, or
// written as text when the source is not a file of the game).
std::filesystem::path musicFolder(const std::string& song1From, const std::string& song2From) {
  std::filesystem::path game = std::string(VEXILUNE_SOURCE_DIR) + "/assets";
  std::filesystem::path dir = uniqueTestDir("vexilune-music-assets");
  std::filesystem::create_directories(dir / "music");
  auto place = [&](const std::string& from, const char* to) {
    // An empty source leaves the song out, the path of a game file copies that file, and anything
    // else becomes the text of a file that exists but is no MP3.
    if (from.empty()) return;
    if (std::filesystem::is_regular_file(game / from)) std::filesystem::copy_file(game / from, dir / to);
    else std::ofstream(dir / to) << from;
  };
  place(song1From, kSong1);
  place(song2From, kSong2);
  return dir;
}

}  // namespace

TEST_F(MP3PlayerTest, SongsAreCalmLengthsAndThePlaylistRunsOneTwoTwoOneOnTheirExactLengths) {
  const double l1 = length(kSong1), l2 = length(kSong2);
  // Whole bars at the scores' tempi: 40 bars of 3/4 at 80, 32 bars of 4/4 at 72.
  EXPECT_NEAR(l1, 90000, 1);
  // 32 bars of 4 beats at 72 beats a minute last about 106,667 ms; the first song's 120 beats at
  // 80 last 90,000.
  EXPECT_NEAR(l2, 32 * 4 * 60000.0 / 72, 1);

  MP3Player player;
  player.setIngame();
  // Stops in the middle of the fourth song, at about 348,333 ms, so four starts are logged.
  Scheduler::instance().advance(l1 + 2 * l2 + l1 / 2);
  EXPECT_EQ(songs(), (std::vector<std::string>{kSong1, kSong2, kSong2, kSong1}));
  // Each start is the sum of the lengths before it: about 0, 90,000, 196,667 and 303,333 ms. The
  // tolerance is far below a frame, so a song has to be logged at the exact end of the one before
  // and not at the tick that notices it.
  const std::vector<double> starts{0, l1, l1 + l2, l1 + 2 * l2};
  for (std::size_t i = 0; i < starts.size() && i < audio->musicLog().size(); ++i)
    EXPECT_NEAR(audio->musicLog()[i].atMs, starts[i], 0.001) << "entry " << i;
  EXPECT_TRUE(player.playing());
  EXPECT_EQ(player.index(), 0);
  EXPECT_EQ(audio->activeCount(), 0) << "the music holds none of the effects' channels";
}

TEST_F(MP3PlayerTest, AStillScreenSleepsUntilTheTickThatEndsTheSong) {
  MP3Player player;
  player.setIngame();
  Scheduler::instance().advance(100);
  // Nothing else runs: the loop need not wake until the song is due to end, and then it must.
  const double due = Scheduler::instance().nextDue();
  EXPECT_GE(due, length(kSong1));
  // One frame of slack, since the wake-up is a tick and may come a little after the exact end.
  EXPECT_LT(due, length(kSong1) + Scheduler::kFrameMs + 0.01);
  // This single wake-up must both end song 1 and start song 2.
  Scheduler::instance().runUntil(due);
  EXPECT_EQ(songs().size(), 2u);
}

TEST_F(MP3PlayerTest, SongsThatCannotLoadAreSkippedAndAWholeRoundOfFailuresFallsSilent) {
  // Song 1 lasts 1.5 s and song 2 0.8 s where they load.
  struct Case {
    const char* what;
    std::string song1, song2;
    std::vector<std::string> heard;  // in the first 3.9 s
  };
  const std::string ok1 = "sound/applause.mp3", ok2 = "sound/library/ChalkSound.mp3";
  // A song that fails takes no time, so the starts follow from the other one's length: 0.8 s gives
  // 0, 0.8, 1.6, 2.4 and 3.2 within 3.9 s, and 1.5 s gives 0, 1.5 and 3.0.
  const std::vector<Case> cases{
      {"song 1 missing", "", ok2, {kSong2, kSong2, kSong2, kSong2, kSong2}},
      {"song 2 not MP3", ok1, "no sound in here", {kSong1, kSong1, kSong1}},
      {"both missing", "", "", {}},
      {"neither MP3", "text", "more text", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One engine serves all the cases, so its log is emptied between them.
    audio->clearMusicLog();
    media::setAssetDir(musicFolder(c.song1, c.song2));
    MP3Player player;
    player.setIngame();
    Scheduler::instance().advance(3900);
    EXPECT_EQ(songs(), c.heard);
    EXPECT_EQ(player.playing(), !c.heard.empty());
    if (c.heard.empty()) {
      // The player has to give up after a round without a playable song; otherwise it would go on
      // trying the same broken files.
      EXPECT_EQ(audio->music(), nullptr);
      EXPECT_FALSE(std::isfinite(audio->musicDueMs())) << "nothing left to wake for";
    }
  }
}

TEST_F(MP3PlayerTest, ASecondStartLeavesOneSongAndTheOldSongNeverMovesThePlaylistOn) {
  const double l1 = length(kSong1);
  MP3Player player;
  player.setIngame();
  Scheduler::instance().advance(l1 + 1000);  // song 2 plays
  // Held here so that the old channel can still be asked after the restart has replaced it.
  std::shared_ptr<media::SoundChannel> before = audio->music();
  ASSERT_NE(before, nullptr);
  const double restart = Scheduler::instance().now();
  player.setIngame();
  EXPECT_FALSE(before->playing());
  ASSERT_NE(audio->music(), nullptr);
  EXPECT_EQ(audio->music()->path(), kSong1);
  // Past the end the old song 2 would have had, and on into the new song 2.
  Scheduler::instance().advance(l1 + 1000);
  const auto& log = audio->musicLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2].path, kSong1);
  // The restart may be logged up to a frame away from the call, so the start after it is measured
  // from the logged time.
  EXPECT_NEAR(log[2].atMs, restart, Scheduler::kFrameMs);
  EXPECT_EQ(log[3].path, kSong2);
  EXPECT_NEAR(log[3].atMs, log[2].atMs + l1, 0.001);
  EXPECT_EQ(player.index(), 1);
}

TEST_F(MP3PlayerTest, TheStoredVolumeIsInForceFromTheFirstNoteAndChangesReachTheSongAtOnce) {
  AudioDialog::setMusicVolume(0.25);
  AudioDialog::resetForTests();  // read back from "soundVol4", as at a start
  MP3Player player;
  EXPECT_DOUBLE_EQ(player.vol(), 0.25);
  player.setIngame();
  ASSERT_EQ(audio->musicLog().size(), 1u);
  EXPECT_DOUBLE_EQ(audio->musicLog()[0].volume, 0.25);

  Scheduler::instance().advance(30000);
  player.setVol(0.8);
  EXPECT_DOUBLE_EQ(audio->music()->volume(), 0.8) << "the song playing, part-way through";
  // 30,000 plus 90,000 ms lies past the end of song 1 and well inside song 2, so one more start is
  // logged.
  Scheduler::instance().advance(length(kSong1));
  ASSERT_EQ(audio->musicLog().size(), 2u);
  EXPECT_DOUBLE_EQ(audio->musicLog()[1].volume, 0.8) << "the next song keeps it";
  for (double odd : {-1.0, std::nan(""), 7.0}) {
    player.setVol(odd);
    // NaN fails both comparisons, so it cannot pass as a volume in range.
    EXPECT_GE(audio->music()->volume(), 0);
    EXPECT_LE(audio->music()->volume(), 1);
  }
}

class MusicInTheGameTest : public GameFixture {};

TEST_F(MusicInTheGameTest, TheGameStartsSongOneAndARelaunchLeavesOneSong) {
  start();
  ASSERT_NE(audio->music(), nullptr);
  EXPECT_EQ(audio->music()->path(), kSong1);
  EXPECT_EQ(audio->music()->volume(), 0) << "silent at the first start's music volume";
  // Kept across the relaunch to see that the old song stops and does not play on under the new
  // one.
  std::shared_ptr<media::SoundChannel> first = audio->music();
  relaunch();
  EXPECT_FALSE(first->playing());
  ASSERT_NE(audio->music(), nullptr);
  EXPECT_EQ(audio->music()->path(), kSong1);
  // The audio dialog's music volume reaches the song that plays.
  AudioDialog::followMusicVolume(0.4);
  // The change comes through the dialog and not the player, so this shows that the two are joined
  // in the running game.
  EXPECT_DOUBLE_EQ(audio->music()->volume(), 0.4);
}
