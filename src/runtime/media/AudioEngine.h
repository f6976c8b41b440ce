// AudioEngine: where sounds are played. The game plays through Sound::play(), which asks the
// process-wide current engine; the desktop installs the SDL_mixer engine, tests and headless runs
// keep the default silent one, which plays nothing but logs every play and completes it on time.
//
// Everything happens on the game's thread: the game loop calls poll() once per tick, and that is
// the only place where a channel's completion callback runs.
//
// Beside the effects there is one music stream: playMusic() streams a song (decoded as it plays,
// not held decoded in memory) on a channel of its own that takes none of the effects' channels. A
// new song replaces the one before, so at most one song ever sounds.
#pragma once

#include <memory>

namespace media {

class Sound;
class SoundChannel;

class AudioEngine {
 public:
  // Plays at once at most this many sounds, unless an engine is built with another count.
  static constexpr int kDefaultChannels = 32;

  AudioEngine() = default;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  virtual ~AudioEngine() = default;

  // Plays `sound` from `startMs` into it, then `loops` more times from `startMs` again, at
  // `volume` (0..1). Answers nullptr when nothing is played: a sound that holds nothing, a start
  // at or past its end, every channel busy, or no audio device. Callers skip a null channel.
  virtual std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs, int loops, double volume) = 0;

  // Turns the plays that ended since the last call into completion callbacks. `nowMs` is the
  // game clock; plays started before the next poll count from this moment.
  virtual void poll(double nowMs) = 0;

  // Whether a play is still to complete, so that poll() has something to wait for.
  virtual bool busy() const = 0;

  // Stops every play at once (no completion callbacks).
  virtual void stopAll() = 0;

  // Streams `sound` once from `startMs` as the music at `volume` (0..1), stopping the song playing
  // before it without its completion. Answers nullptr when nothing is played (a sound that holds
  // nothing or cannot be decoded, a start at or past its end); the song before is stopped then too.
  virtual std::shared_ptr<SoundChannel> playMusic(const Sound& sound, double startMs, double volume) = 0;
  // The song playing now, or nullptr.
  virtual std::shared_ptr<SoundChannel> music() const = 0;
  // When on the game clock poll() should look for the end of the song playing now (its end, or a
  // little before where the device's clock may run ahead), so that a loop that sleeps while nothing
  // else is busy still wakes to report it; infinity when no song plays. From this time on busy()
  // is true until poll() has seen the end. An engine may answer an earlier time for work of its
  // own that poll() does (the desktop's closes an idle audio device then).
  virtual double musicDueMs() const = 0;

  // The engine every Sound plays through. Installing nullptr puts a fresh silent engine back;
  // the replaced engine is destroyed and its channels stop.
  static void install(std::unique_ptr<AudioEngine> engine);
  static AudioEngine& current();
  // Destroys the current engine (to close the audio device before the platform shuts down).
  // The next current() makes a silent one.
  static void shutdown();

  static double clampVolume(double volume);

 protected:
  friend class SoundChannel;

  // The owner of `channel` stopped it: free what the play holds. The channel is already marked
  // as ended.
  virtual void release(SoundChannel& channel) = 0;
  // The channel's volume changed while it plays.
  virtual void applyVolume(SoundChannel& channel) = 0;

  // Marks `channel` as ended and runs its completion callback.
  static void complete(SoundChannel& channel);
  // Marks `channel` as ended without a callback (stopAll, the engine going away).
  static void detach(SoundChannel& channel);
};

}  // namespace media
