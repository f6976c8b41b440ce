#include "runtime/media/AudioEngine.h"

#include <cmath>
#include <functional>

#include "runtime/media/SilentAudioEngine.h"
#include "runtime/media/SoundChannel.h"

namespace media {
namespace {

std::unique_ptr<AudioEngine>& slot() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

}  // namespace

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
  // Destroy the old engine before the new one takes over the device.
  slot().reset();
  slot() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
}

AudioEngine& AudioEngine::current() {
  if (!slot()) slot() = std::make_unique<SilentAudioEngine>();
  return *slot();
}

void AudioEngine::shutdown() { slot().reset(); }

double AudioEngine::clampVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return volume < 1 ? volume : 1;
}

void AudioEngine::complete(SoundChannel& channel) {
  if (!channel.engine_) return;
  channel.engine_ = nullptr;
  // Move the callback out first: it may drop the last other reference to the channel's owner.
  std::function<void()> fn = std::move(channel.onComplete_);
  channel.onComplete_ = nullptr;
  if (fn) fn();
}

void AudioEngine::detach(SoundChannel& channel) {
  channel.engine_ = nullptr;
  std::function<void()> dropped = std::move(channel.onComplete_);
  channel.onComplete_ = nullptr;
}

}  // namespace media
