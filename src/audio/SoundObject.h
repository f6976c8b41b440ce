// SoundObject: one short sound effect of the app, played at the effect volume of the moment it
// starts. Fire and forget: an owner makes its effects when it is built and calls playSound() when
// something happens. An effect never overlaps itself — playing again restarts it — while different
// effects play side by side. The file loads on the first play and is kept.
#pragma once

#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/media/Sound.h"

namespace media {
class SoundChannel;
}

struct SoundTransform {
  double volume = 1;
};

class SoundObject : public EventDispatcher {
 public:
  // `url` relative to the app's folder ("sound/click.mp3"); "undefined" counts as empty.
  explicit SoundObject(std::string url, double maxLoudness = 1, double pos = 0);
  ~SoundObject() override;

  void playSound();
  void stopSound();
  bool playing() const { return playing_; }
  const std::string& url() const { return url_; }

  // The shared transform, set to the current effect volume (for library sounds).
  static SoundTransform getSoundTransform();

 private:
  std::string url_;
  double pos_;
  bool loaded_ = false;
  media::Sound sound_;
  std::shared_ptr<media::SoundChannel> channel_;
  bool playing_ = false;
  std::shared_ptr<bool> alive_;
};
