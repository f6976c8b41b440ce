// SdlAudioEngine: the desktop's audio engine over SDL_mixer. It opens the audio device on the
// first play (so a run that never makes a sound never touches it), decodes each sound once into
// the device's format and plays it on one of a fixed number of mixer channels. When no device
// can be opened it carries on exactly like the silent engine, completing plays on the clock.
//
// SDL_mixer reports a finished channel on its audio thread; that report only sets a flag, and
// poll() turns it into the completion callback on the game's thread. A mixer channel stays
// reserved until poll() has seen its end, so a new play can never inherit an old play's report.
//
// The music is SDL_mixer's one music stream (Mix_Music), decoded as it plays from the song's bytes
// in memory. poll() sees a song's end when the mixer no longer plays it; the song's played length
// tells the loop when to start looking (a little before the end, for a device whose clock runs
// fast), so a still screen keeps sleeping while a song plays.
//
// An open device costs CPU even when it only mixes silence: SDL's audio thread wakes for every
// buffer. So once nothing audible has played for kQuietMs (no effect playing, and no song or a song
// at volume 0) the engine closes the device, keeping the mixer's decoders and the decoded sounds,
// and opens it again on the next effect or audible song. A silent song goes on on the game clock
// while the device is closed: it ends at its computed end (the loop wakes for it through
// musicDueMs()), and when the device opens before that the stream resumes where the song would be.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/media/AudioEngine.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/media/Sound.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace media {

class SdlAudioEngine : public AudioEngine {
 public:
  explicit SdlAudioEngine(int channels = kDefaultChannels);
  ~SdlAudioEngine() override;

  std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs, int loops, double volume) override;
  void poll(double nowMs) override;
  bool busy() const override;
  void stopAll() override;
  std::shared_ptr<SoundChannel> playMusic(const Sound& sound, double startMs, double volume) override;
  std::shared_ptr<SoundChannel> music() const override;
  double musicDueMs() const override;

  // How long nothing audible plays before the device is closed.
  static constexpr double kQuietMs = 1000;

  // Opens the device now if that has not been tried yet; true when it is open (or closed for
  // quiet, to open again on the next sound).
  bool openDevice();

 protected:
  void release(SoundChannel& channel) override;
  void applyVolume(SoundChannel& channel) override;

 private:
  enum class State { Untried, Open, Failed };
  struct Slot {
    std::shared_ptr<SoundChannel> channel;
    std::shared_ptr<const Sound::Data> sound;  // kept while it plays
  };
  // A sound decoded into the device's format, and the cuts of it that start further in.
  struct Decoded {
    std::weak_ptr<const Sound::Data> owner;
    Mix_Chunk* chunk = nullptr;
    std::map<std::size_t, Mix_Chunk*> cuts;  // by byte offset
  };

  struct MusicFree {
    void operator()(_Mix_Music* m) const;
  };
  // The song on the music stream. The stream reads `sound`'s bytes, so it goes first.
  struct Music {
    std::shared_ptr<SoundChannel> channel;
    std::shared_ptr<const Sound::Data> sound;
    std::unique_ptr<_Mix_Music, MusicFree> stream;
    double startMs = 0;    // where in the song the stream started
    double startedAt = 0;  // the game time it started at
    double endMs = 0;      // the game time it ends at when it plays on the game's clock
    double dueMs = 0;      // from when poll() looks for its end at every tick
  };

  // Halts the music stream and frees what the song held; answers its channel (not yet ended).
  std::shared_ptr<SoundChannel> endMusic();
  // Streams the song's bytes from `positionMs` at its channel's volume; null when it cannot.
  std::unique_ptr<_Mix_Music, MusicFree> startStream(double positionMs) const;
  // Whether anything is to be heard: an effect playing, or a song at a volume above 0.
  bool audible() const;
  // Closes the device for quiet; reopens it (answers whether it is open).
  void suspend();
  bool resume();
  // Sets the engine up on the device just opened.
  void takeDevice();
  // When poll() next looks for the song's end: a little early on the device's clock, on time
  // when the song goes on on the game's clock.
  double songDueMs() const;
  Mix_Chunk* chunkFor(const std::shared_ptr<const Sound::Data>& sound, double startMs);
  int slotOf(const SoundChannel& channel) const;
  void freeDecoded(Decoded& d);
  void dropUnusedSounds();

  int channelCount_;
  State state_ = State::Untried;
  SilentAudioEngine fallback_;
  std::vector<Slot> slots_;
  std::unordered_map<const Sound::Data*, Decoded> decoded_;
  bool suspended_ = false;  // closed for quiet
  double audibleAt_ = 0;    // the last game time something audible played
  int rate_ = 0;
  unsigned format_ = 0;
  int deviceChannels_ = 0;
  std::size_t frameBytes_ = 0;
  Music music_;
  double nowMs_ = 0;
};

}  // namespace media
