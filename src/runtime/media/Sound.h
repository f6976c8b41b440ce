// Sound: a sound file of the app, read once and played any number of times through the current
// audio engine. It is a cheap handle: copies share the loaded file. A sound whose file is
// missing, unreadable, not MP3 audio, or whose path would leave the asset folder holds nothing:
// it plays nothing and never fails louder than that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace media {

class SoundChannel;

class Sound {
 public:
  // What a loaded sound holds; engines decode `bytes` as they need.
  struct Data {
    std::string path;  // relative to the asset folder
    std::vector<std::uint8_t> bytes;
    double lengthMs = 0;
  };

  Sound() = default;  // holds nothing

  // A file named relative to the asset folder: "sound/click.mp3" or "/sound/Ohhh.mp3".
  static Sound fromAppPath(std::string_view path);
  // A sound of the app's library by its name: "ChalkSound" is sound/library/ChalkSound.mp3.
  static Sound fromLibrary(std::string_view name);

  bool loaded() const { return data_ != nullptr; }
  double lengthMs() const { return data_ ? data_->lengthMs : 0; }
  // The normalised asset path ("sound/Ohhh.mp3"), also for a sound whose file could not be read;
  // empty when the path was refused.
  const std::string& path() const { return path_; }
  const std::shared_ptr<const Data>& data() const { return data_; }

  // Plays through AudioEngine::current(); see AudioEngine::play. nullptr when nothing plays.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1) const;

 private:
  static Sound load(std::string path);

  std::string path_;
  std::shared_ptr<const Data> data_;
};

}  // namespace media
