// Mp3Info: the length and format of an MP3 file, read from its frame headers without decoding.
// It walks the frames (skipping ID3v2 tags in front and stopping at trailing tags or garbage),
// leaves out the encoder's info frame ("Xing"/"Info"/"VBRI") and takes off the encoder delay
// and padding that LAME records, so the length matches what a gapless decoder plays. The silent
// audio engine needs a sound's length to complete its plays on time, and this gives it without
// an audio device or decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace media {

class Mp3Info {
 public:
  // Nothing unless the bytes hold MPEG audio: the first frame must be followed by another frame
  // of the same stream (or end the data), so that stray sync bits in other data do not count.
  static std::optional<Mp3Info> scan(std::span<const std::uint8_t> bytes);

  int sampleRate = 0;
  int channels = 0;
  std::int64_t frames = 0;   // audio frames, the info frame not counted
  std::int64_t samples = 0;  // per channel, after delay and padding are taken off

  double durationMs() const { return sampleRate > 0 ? samples * 1000.0 / sampleRate : 0; }
};

}  // namespace media
