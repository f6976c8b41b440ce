// SilentAudioEngine: the audio engine of tests and headless runs. It plays nothing, but behaves
// like a real engine on the game clock: a play holds one of a fixed number of channels, and
// poll() completes it once the clock has passed the sound's length for every loop. Every play is
// logged (which sound, when, from where, how many loops, at which volume) so tests can check
// what the game would have made heard. The music stream completes each song on its exact played
// length (Mp3Info's), so a playlist advances on the game clock as it would on a desktop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/media/AudioEngine.h"

namespace media {

class SilentAudioEngine : public AudioEngine {
 public:
  struct Play {
    std::string path;  // asset path of the sound
    double atMs;       // the clock when it started (the last poll's time)
    double startMs;
    int loops;
    double volume;  // at the start; channel->volume() is the present one
    std::shared_ptr<SoundChannel> channel;
  };

  explicit SilentAudioEngine(int channels = kDefaultChannels);
  ~SilentAudioEngine() override;

  std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs, int loops, double volume) override;
  void poll(double nowMs) override;
  bool busy() const override { return !active_.empty(); }
  void stopAll() override;
  std::shared_ptr<SoundChannel> playMusic(const Sound& sound, double startMs, double volume) override;
  std::shared_ptr<SoundChannel> music() const override { return music_.channel; }
  double musicDueMs() const override;

  const std::vector<Play>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // Every song started on the music stream, in order (loops is always 0).
  const std::vector<Play>& musicLog() const { return musicLog_; }
  void clearMusicLog() { musicLog_.clear(); }
  // Plays that hold a channel now.
  int activeCount() const { return static_cast<int>(active_.size()); }
  double now() const { return nowMs_; }

 protected:
  void release(SoundChannel& channel) override;
  void applyVolume(SoundChannel&) override {}

 private:
  struct Active {
    std::shared_ptr<SoundChannel> channel;
    double endsAtMs;
  };

  int channels_;
  double nowMs_ = 0;
  std::vector<Active> active_;
  std::vector<Play> log_;
  Active music_;
  std::optional<double> songEnded_;  // while a completion runs: when that play ended
  std::vector<Play> musicLog_;
};

}  // namespace media
