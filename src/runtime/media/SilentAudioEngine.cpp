/*
 * Keeps each play as a channel paired with a computed end time. play() and playMusic() work out
 * that end from the clock last handed to poll(); poll() takes out whatever is due and completes it
 * in order of end time, while stopAll() and release() drop entries without completing them.
 */
#include "runtime/media/SilentAudioEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

namespace media {

SilentAudioEngine::SilentAudioEngine(int channels) : channels_(std::max(1, channels)) {}

SilentAudioEngine::~SilentAudioEngine() { stopAll(); }

std::shared_ptr<SoundChannel> SilentAudioEngine::play(const Sound& sound, double startMs, int loops, double volume) {
  if (!sound.loaded()) return nullptr;
  startMs = std::max(0.0, startMs);
  loops = std::max(0, loops);
  double once = sound.lengthMs() - startMs;
  // Written as a negation so that a NaN remainder is refused along with a start at or past the
  // end.
  if (!(once > 0)) return nullptr;
  if (activeCount() >= channels_) return nullptr;
  auto channel = std::make_shared<SoundChannel>(*this, sound.path(), startMs, loops, volume);
  // Each pass lasts the part after startMs, and loops counts the repeats. An 800 ms sound from 300
  // with 2 loops, played at 1000, ends at 1000 + 500 * 3 = 2500.
  active_.push_back({channel, nowMs_ + once * (static_cast<double>(loops) + 1)});
  log_.push_back({sound.path(), nowMs_, startMs, loops, channel->volume(), channel});
  return channel;
}

void SilentAudioEngine::poll(double nowMs) {
  nowMs_ = nowMs;
  std::vector<Active> due;
  // Due entries leave active_ before any callback runs, so a callback can play or stop sounds
  // without disturbing the loop below, and finds the ended plays' channels already free.
  auto firstDue =
      std::stable_partition(active_.begin(), active_.end(), [&](const Active& a) { return a.endsAtMs > nowMs; });
  due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(active_.end()));
  active_.erase(firstDue, active_.end());
  if (music_.channel && music_.endsAtMs <= nowMs) due.push_back(std::exchange(music_, Active{}));
  std::stable_sort(due.begin(), due.end(), [](const Active& a, const Active& b) { return a.endsAtMs < b.endsAtMs; });
  // A callback may stop a later one of these or start new plays; a stopped one is skipped.
  for (Active& a : due) {
    // The song after a song starts where the one before ended, so a playlist keeps exact time.
    songEnded_ = a.endsAtMs;
    complete(*a.channel);
  }
  songEnded_.reset();
}

void SilentAudioEngine::stopAll() {
  std::vector<Active> all = std::move(active_);
  active_.clear();
  for (Active& a : all) detach(*a.channel);
  if (music_.channel) detach(*std::exchange(music_, Active{}).channel);
}

std::shared_ptr<SoundChannel> SilentAudioEngine::playMusic(const Sound& sound, double startMs, double volume) {
  if (music_.channel) detach(*std::exchange(music_, Active{}).channel);
  startMs = std::max(0.0, startMs);
  if (!sound.loaded() || !(startMs < sound.lengthMs())) return nullptr;
  auto channel = std::make_shared<SoundChannel>(*this, sound.path(), startMs, 0, volume);
  // If a song ended at 5000 and poll() ran at 5016, a 3000 ms song started from its callback ends
  // at 8000, not 8016.
  double at = songEnded_.value_or(nowMs_);
  music_ = {channel, at + sound.lengthMs() - startMs};
  musicLog_.push_back({sound.path(), at, startMs, 0, channel->volume(), channel});
  return channel;
}

double SilentAudioEngine::musicDueMs() const {
  return music_.channel ? music_.endsAtMs : std::numeric_limits<double>::infinity();
}

void SilentAudioEngine::release(SoundChannel& channel) {
  if (music_.channel.get() == &channel) {
    music_ = Active{};
    return;
  }
  auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.channel.get() == &channel; });
  if (it != active_.end()) active_.erase(it);
}

}  // namespace media
