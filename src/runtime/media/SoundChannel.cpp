/*
 * Passes stops and volume changes of one play on to its engine; the engine pointer doubles as the
 * "still playing" mark.
 */
#include "runtime/media/SoundChannel.h"

#include <functional>

#include "runtime/media/AudioEngine.h"

namespace media {

SoundChannel::SoundChannel(AudioEngine& engine, std::string path, double startMs, int loops, double volume)
    : engine_(&engine),
      path_(std::move(path)),
      startMs_(startMs),
      loops_(loops),
      volume_(AudioEngine::clampVolume(volume)) {}

void SoundChannel::stop() {
  if (!engine_) return;
  AudioEngine* engine = engine_;
  // Cleared before release(), so a nested stop() returns at once. The old callback lives until the
  // function ends, after the engine has let go.
  engine_ = nullptr;
  std::function<void()> dropped = std::move(onComplete_);  // a stopped play never completes
  onComplete_ = nullptr;
  engine->release(*this);
}

void SoundChannel::setVolume(double volume) {
  volume_ = AudioEngine::clampVolume(volume);
  if (engine_) engine_->applyVolume(*this);
}

}  // namespace media
