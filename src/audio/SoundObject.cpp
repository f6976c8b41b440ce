/*
 * Each play gets a fresh channel, started at the effect volume read at that moment.
 * "soundFinished" comes from a channel's completion or, for an empty url, from inside playSound()
 * itself; stopSound(), a restart and a play that gets no channel send nothing.
 */
#include "audio/SoundObject.h"

#include "audio/AudioDialog.h"
#include "runtime/media/SoundChannel.h"

SoundObject::SoundObject(std::string url, double /*maxLoudness*/, double pos)
    : url_(url == "undefined" ? std::string() : std::move(url)), pos_(pos), alive_(std::make_shared<bool>(true)) {}

SoundObject::~SoundObject() {
  *alive_ = false;
  if (channel_) channel_->setOnComplete(nullptr);
}

void SoundObject::playSound() {
  if (url_.empty()) {
    playing_ = false;
    dispatch("soundFinished");
    return;
  }
  if (!loaded_) {
    sound_ = media::Sound::fromAppPath(url_);
    loaded_ = true;
  }
  if (channel_) {
    // Taken off before stop(), so the play cut short cannot clear playing_ or report an end for
    // the new one.
    channel_->setOnComplete(nullptr);
    channel_->stop();
    channel_.reset();
  }
  channel_ = sound_.play(pos_, 0, AudioDialog::getSoundVolume());
  if (!channel_) {
    // No channel (no file, no device, all busy): the effect is skipped.
    playing_ = false;
    return;
  }
  playing_ = true;
  std::weak_ptr<bool> alive = alive_;
  channel_->setOnComplete([this, alive] {
    if (alive.expired()) return;
    playing_ = false;
    dispatch("soundFinished");
  });
}

void SoundObject::stopSound() {
  if (channel_) {
    channel_->setOnComplete(nullptr);
    channel_->stop();
  }
  playing_ = false;
}

SoundTransform SoundObject::getSoundTransform() { return SoundTransform{AudioDialog::getSoundVolume()}; }
