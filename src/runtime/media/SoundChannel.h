// SoundChannel: one play of a sound, handed out by the audio engine. It carries the volume the
// play started with (a later change of the caller's volume never reaches it unless the caller
// sets it here), can be stopped at once, and reports its natural end through a completion
// callback. The callback only ever runs inside AudioEngine::poll() on the game's thread; a
// stopped channel never completes. Channels outlive their engine safely: when the engine goes,
// its channels simply stop.
#pragma once

#include <functional>
#include <string>

namespace media {

class AudioEngine;

class SoundChannel {
 public:
  SoundChannel(AudioEngine& engine, std::string path, double startMs, int loops, double volume);
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Ends the play at once. Does nothing on a channel that has already ended.
  void stop();
  // True from the start of the play until it completes or is stopped.
  bool playing() const { return engine_ != nullptr; }

  // Volume 0..1 (values outside are clamped). Setting it reaches the play at once; this is what
  // music fades use. Effects never change it after the start.
  double volume() const { return volume_; }
  void setVolume(double volume);

  // Called once when the play reaches its end (after all its loops).
  void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

  // The asset path of the sound (e.g. "sound/click.mp3"), the start position and the loop count.
  const std::string& path() const { return path_; }
  double startMs() const { return startMs_; }
  int loops() const { return loops_; }

 private:
  friend class AudioEngine;

  AudioEngine* engine_;
  std::string path_;
  double startMs_;
  int loops_;
  double volume_;
  std::function<void()> onComplete_;
};

}  // namespace media
