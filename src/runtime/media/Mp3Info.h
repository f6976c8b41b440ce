// Mp3Info: the played length of an MP3 file, probed without an audio device. It is built on
// libmpg123: the bytes already in memory are handed to the library through its replaceable
// reader, which scans every frame header (nothing is decoded) and, with gapless decoding on,
// leaves out the encoder's info frame and takes off the delay and padding LAME records, so the
// length matches what a gapless decoder plays. The silent audio engine needs a sound's length to
// complete its plays on time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace media {

class Mp3Info {
 public:
  // Nothing unless libmpg123 finds MPEG audio in the bytes and can tell its length.
  static std::optional<Mp3Info> scan(std::span<const std::uint8_t> bytes);

  int sampleRate = 0;
  std::int64_t samples = 0;  // per channel, after delay and padding are taken off

  double durationMs() const { return sampleRate > 0 ? samples * 1000.0 / sampleRate : 0; }
};

}  // namespace media
