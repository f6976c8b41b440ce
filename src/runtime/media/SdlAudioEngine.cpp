#include "runtime/media/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

#include "runtime/media/SoundChannel.h"

namespace media {
namespace {

constexpr int kMaxChannels = 256;
// The device's clock is not the game's: a device that plays a little fast ends a song before the
// game clock reaches its length. Looking every tick from this long before the end keeps the gap
// to the next song within a tick for a device up to about 2 % fast on songs of under two minutes.
constexpr double kMusicLookAheadMs = 2000;

// Set on SDL_mixer's audio thread when a channel ends (or is halted), read by poll().
std::array<std::atomic<bool>, kMaxChannels> gFinished{};
// SDL_mixer is one per process: only one engine may hold the device.
bool gDeviceTaken = false;

// Does no more than set the flag, because SDL_mixer functions must not be called from this
// callback.
void onChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxChannels) gFinished[channel].store(true, std::memory_order_release);
}

// Maps 0..1 to the mixer's 0..128: 0.5 gives 64, and 0.3 gives 38.4, rounded to 38.
int mixVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

// The count is clamped so that every channel index fits gFinished: 0 becomes 1, and 1000 becomes
// 256.
SdlAudioEngine::SdlAudioEngine(int channels)
    : channelCount_(std::clamp(channels, 1, kMaxChannels)), fallback_(channelCount_) {}

SdlAudioEngine::~SdlAudioEngine() {
  if (state_ != State::Open) return;
  stopAll();
  Mix_ChannelFinished(nullptr);
  for (auto& [key, d] : decoded_) freeDecoded(d);
  decoded_.clear();
  if (!suspended_) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceTaken = false;
}

bool SdlAudioEngine::openDevice() {
  if (state_ != State::Untried) return state_ == State::Open;
  state_ = State::Failed;
  if (gDeviceTaken) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio system (%s); playing silently", SDL_GetError());
    return false;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
    SDL_Log("audio: no MP3 decoder (%s); sounds will not play", Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("audio: no audio device (%s); playing silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  gDeviceTaken = true;
  state_ = State::Open;
  takeDevice();
  return true;
}

void SdlAudioEngine::takeDevice() {
  int rate = 0, deviceChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &deviceChannels);
  if (rate != rate_ || format != format_ || deviceChannels != deviceChannels_) {
    // Decoded sounds and their cuts are in the old format.
    for (auto& [key, d] : decoded_) freeDecoded(d);
    decoded_.clear();
  }
  rate_ = rate;
  format_ = format;
  deviceChannels_ = deviceChannels;
  frameBytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * deviceChannels);
  Mix_AllocateChannels(channelCount_);
  for (auto& f : gFinished) f.store(false);
  Mix_ChannelFinished(onChannelFinished);
  slots_.assign(static_cast<std::size_t>(channelCount_), Slot{});
  audibleAt_ = nowMs_;
}

bool SdlAudioEngine::audible() const {
  if (music_.channel && music_.channel->volume() > 0) return true;
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.channel != nullptr; });
}

void SdlAudioEngine::suspend() {
  // The mixer closes its music decoders with the device, so the stream goes first; the song goes
  // on on the game clock.
  if (music_.stream) {
    Mix_HaltMusic();
    music_.stream.reset();
  }
  Mix_CloseAudio();
  suspended_ = true;
}

bool SdlAudioEngine::resume() {
  if (!suspended_) return true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("audio: cannot reopen the audio device (%s)", Mix_GetError());
    return false;
  }
  suspended_ = false;
  takeDevice();
  if (music_.channel) {
    // A position past the song's end leaves no stream: poll() ends the song on the game clock.
    double position = music_.startMs + (nowMs_ - music_.startedAt);
    if (nowMs_ < music_.endMs) music_.stream = startStream(position);
  }
  return true;
}

std::shared_ptr<SoundChannel> SdlAudioEngine::play(const Sound& sound, double startMs, int loops, double volume) {
  if (!sound.loaded()) return nullptr;
  if (!openDevice()) return fallback_.play(sound, startMs, loops, volume);
  if (!resume()) return nullptr;
  startMs = std::max(0.0, startMs);
  loops = std::max(0, loops);
  if (!(startMs < sound.lengthMs())) return nullptr;

  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.channel; });
  if (free == slots_.end()) return nullptr;
  Mix_Chunk* chunk = chunkFor(sound.data(), startMs);
  if (!chunk) return nullptr;
  int index = static_cast<int>(free - slots_.begin());
  auto channel = std::make_shared<SoundChannel>(*this, sound.path(), startMs, loops, volume);
  gFinished[index].store(false);
  Mix_Volume(index, mixVolume(channel->volume()));
  if (Mix_PlayChannel(index, chunk, loops) < 0) return nullptr;
  *free = {channel, sound.data()};
  return channel;
}

// Returns the decoded sound, or a cached cut of it that begins at `startMs`. Since a loop restarts
// the chunk it was given, playing a cut makes each repeat begin at `startMs` too.
Mix_Chunk* SdlAudioEngine::chunkFor(const std::shared_ptr<const Sound::Data>& sound, double startMs) {
  Decoded& d = decoded_[sound.get()];
  if (d.owner.expired()) {
    // Not decoded yet, or a sound that died left its entry at this address.
    freeDecoded(d);
    // Set even if decoding fails, so a bad sound is tried and logged once while its data lives.
    d.owner = sound;
    SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
    d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!d.chunk) SDL_Log("audio: cannot decode %s (%s)", sound->path.c_str(), Mix_GetError());
  }
  if (!d.chunk || frameBytes_ == 0) return nullptr;
  // Rounding to whole frames keeps the cut aligned: at 44100 Hz and 4 bytes a frame, 500 ms is
  // 22050 frames, or 88200 bytes.
  auto frames = static_cast<std::size_t>(std::llround(startMs * rate_ / 1000.0));
  std::size_t offset = frames * frameBytes_;
  if (offset == 0) return d.chunk;
  // The decoded data can be shorter than the sound's stated length.
  if (offset >= d.chunk->alen) return nullptr;
  Mix_Chunk*& cut = d.cuts[offset];
  // A cut shares the decoded samples; freeing it frees only its own header.
  if (!cut) cut = Mix_QuickLoad_RAW(d.chunk->abuf + offset, static_cast<Uint32>(d.chunk->alen - offset));
  return cut;
}

void SdlAudioEngine::freeDecoded(Decoded& d) {
  // Cuts go first, as they point into the buffer that the full chunk owns.
  for (auto& [offset, cut] : d.cuts)
    if (cut) Mix_FreeChunk(cut);
  d.cuts.clear();
  if (d.chunk) Mix_FreeChunk(d.chunk);
  d.chunk = nullptr;
}

void SdlAudioEngine::dropUnusedSounds() {
  // A sound that no one holds any more cannot be playing (a slot keeps its sound alive).
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    if (it->second.owner.expired()) {
      freeDecoded(it->second);
      it = decoded_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudioEngine::poll(double nowMs) {
  fallback_.poll(nowMs);
  nowMs_ = nowMs;
  if (state_ != State::Open) return;
  if (music_.channel && (music_.stream ? !Mix_PlayingMusic() : nowMs >= music_.endMs)) {
    std::shared_ptr<SoundChannel> song = endMusic();
    complete(*song);  // may start the next song
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!gFinished[i].exchange(false, std::memory_order_acquire)) continue;
    Slot slot = std::move(slots_[i]);
    slots_[i] = Slot{};
    // The callback may start new plays, which may take this very slot.
    if (slot.channel) complete(*slot.channel);
  }
  dropUnusedSounds();
  if (suspended_) return;
  if (audible()) audibleAt_ = nowMs;
  else if (nowMs >= audibleAt_ + kQuietMs) suspend();
}

double SdlAudioEngine::songDueMs() const { return music_.stream ? music_.dueMs : music_.endMs; }

bool SdlAudioEngine::busy() const {
  if (fallback_.busy()) return true;
  if (music_.channel && nowMs_ >= songDueMs()) return true;  // its end is due: look every tick
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.channel != nullptr; });
}

void SdlAudioEngine::stopAll() {
  fallback_.stopAll();
  if (state_ != State::Open) return;
  audibleAt_ = nowMs_;
  if (music_.channel) detach(*endMusic());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].channel) continue;
    Slot slot = std::move(slots_[i]);
    slots_[i] = Slot{};
    detach(*slot.channel);
    Mix_HaltChannel(static_cast<int>(i));
    gFinished[i].store(false);
  }
}

// Answers -1 for a channel that no longer has a slot; release() and applyVolume() then do nothing.
int SdlAudioEngine::slotOf(const SoundChannel& channel) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].channel.get() == &channel) return static_cast<int>(i);
  return -1;
}

void SdlAudioEngine::MusicFree::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

std::shared_ptr<SoundChannel> SdlAudioEngine::endMusic() {
  // Halt before anything is freed: the mixer's thread reads the stream, and the stream the bytes.
  if (music_.stream) Mix_HaltMusic();
  music_.stream.reset();
  music_.sound.reset();
  return std::exchange(music_.channel, nullptr);
}

std::shared_ptr<SoundChannel> SdlAudioEngine::playMusic(const Sound& sound, double startMs, double volume) {
  if (!openDevice()) return fallback_.playMusic(sound, startMs, volume);
  if (music_.channel) detach(*endMusic());
  startMs = std::max(0.0, startMs);
  if (!sound.loaded() || !(startMs < sound.lengthMs())) return nullptr;
  double endMs = nowMs_ + sound.lengthMs() - startMs;
  music_ = {std::make_shared<SoundChannel>(*this, sound.path(), startMs, 0, volume),
            sound.data(),
            nullptr,
            startMs,
            nowMs_,
            endMs,
            endMs - kMusicLookAheadMs};
  // A silent song on a closed device goes on on the game clock until it is heard.
  if (suspended_ && music_.channel->volume() == 0) return music_.channel;
  if (resume() && !music_.stream) music_.stream = startStream(startMs);
  if (!music_.stream) {
    endMusic();
    return nullptr;
  }
  return music_.channel;
}

std::unique_ptr<_Mix_Music, SdlAudioEngine::MusicFree> SdlAudioEngine::startStream(double positionMs) const {
  const Sound::Data& data = *music_.sound;
  SDL_RWops* rw = SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size()));
  std::unique_ptr<_Mix_Music, MusicFree> stream(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
  if (!stream) {
    SDL_Log("audio: cannot stream %s (%s)", data.path.c_str(), Mix_GetError());
    return nullptr;
  }
  Mix_VolumeMusic(mixVolume(music_.channel->volume()));
  // 1 plays the song once.
  if (Mix_PlayMusic(stream.get(), 1) != 0) {
    SDL_Log("audio: cannot play %s (%s)", data.path.c_str(), Mix_GetError());
    return nullptr;
  }
  if (positionMs > 0) Mix_SetMusicPosition(positionMs / 1000.0);
  return stream;
}

std::shared_ptr<SoundChannel> SdlAudioEngine::music() const {
  return state_ == State::Open ? music_.channel : fallback_.music();
}

double SdlAudioEngine::musicDueMs() const {
  if (state_ != State::Open) return fallback_.musicDueMs();
  double due = music_.channel ? songDueMs() : std::numeric_limits<double>::infinity();
  // The loop also wakes when the device is due to close for quiet.
  if (!suspended_ && !audible()) due = std::min(due, audibleAt_ + kQuietMs);
  return due;
}

void SdlAudioEngine::release(SoundChannel& channel) {
  if (music_.channel.get() == &channel) {
    endMusic();
    return;
  }
  int i = slotOf(channel);
  if (i < 0) return;
  audibleAt_ = nowMs_;
  // Halting reports the channel as finished at once, under the mixer's lock; that report
  // belongs to this stopped play and is dropped.
  Mix_HaltChannel(i);
  gFinished[static_cast<std::size_t>(i)].store(false);
  slots_[static_cast<std::size_t>(i)] = Slot{};
}

void SdlAudioEngine::applyVolume(SoundChannel& channel) {
  if (music_.channel.get() == &channel) {
    if (!suspended_) {
      audibleAt_ = nowMs_;
      Mix_VolumeMusic(mixVolume(channel.volume()));
    } else if (channel.volume() > 0) {
      resume();  // starts the stream where the song is now
    }
    return;
  }
  int i = slotOf(channel);
  if (i >= 0) Mix_Volume(i, mixVolume(channel.volume()));
}

}  // namespace media
