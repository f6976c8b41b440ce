#include "audio/MP3Player.h"

#include "audio/AudioDialog.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/media/SoundChannel.h"

namespace {
// Which song each playlist entry plays: song 1, then song 2 twice.
constexpr std::array<int, MP3Player::kEntries> kPlaylist{0, 1, 1};
}  // namespace

MP3Player::MP3Player()
    : songs_{media::Sound::fromAppPath(MP3_URL1), media::Sound::fromAppPath(MP3_URL2)},
      volume_(AudioDialog::getMusicVolume()) {}

MP3Player::~MP3Player() {
  if (channel_) {
    channel_->setOnComplete(nullptr);
    channel_->stop();
  }
}

void MP3Player::setIngame() {
  if (channel_) {
    // The song before must neither sound on nor, by its end, move the playlist on.
    channel_->setOnComplete(nullptr);
    channel_->stop();
    channel_.reset();
  }
  volume_ = AudioDialog::getMusicVolume();
  playFrom(0);
}

void MP3Player::setVol(double v) {
  volume_ = media::AudioEngine::clampVolume(v);
  if (channel_ && channel_->playing()) channel_->setVolume(volume_);
}

void MP3Player::playFrom(int index) {
  for (int tried = 0; tried < kEntries; ++tried) {
    index_ = (index + tried) % kEntries;
    channel_ = media::AudioEngine::current().playMusic(songs_[kPlaylist[index_]], startMs_, volume_);
    if (!channel_) continue;
    playing_ = true;
    // Only a completion runs this, on the game's thread inside the engine's poll; the destructor
    // and setIngame take it off before the channel goes.
    channel_->setOnComplete([this] { next(); });
    return;
  }
  playing_ = false;
}

void MP3Player::next() {
  channel_.reset();
  playFrom((index_ + 1) % kEntries);
}
