// SilentAudioEngine: the audio engine of tests and headless runs. It plays nothing, but behaves
// like a real engine on the game clock: a play holds one of a fixed number of channels, and
// poll() completes it once the clock has passed the sound's length for every loop. Every play is
// logged (which sound, when, from where, how many loops, at which volume) so tests can check
// what the game would have made heard.
#pragma once

#include <memory>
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

  const std::vector<Play>& log() const { return log_; }
  void clearLog() { log_.clear(); }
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
};

}  // namespace media
