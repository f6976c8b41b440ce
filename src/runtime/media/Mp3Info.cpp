#include "runtime/media/Mp3Info.h"

#include <cstring>

namespace media {
namespace {

struct FrameHeader {
  int version = 0;  // 1: MPEG-1, 2: MPEG-2, 25: MPEG-2.5
  int layer = 0;    // 1, 2 or 3
  int sampleRate = 0;
  int channels = 0;
  bool crc = false;  // a 16-bit check follows the header
  int samplesPerFrame = 0;
  std::size_t size = 0;  // bytes, header included
};

// Bit rates in kbit/s by [table][index]; index 0 (free format) and 15 are not accepted.
constexpr int kBitrates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2/2.5 layer II, III
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> parseHeader(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  int versionBits = (p[1] >> 3) & 3;
  int layerBits = (p[1] >> 1) & 3;
  int bitrateIndex = p[2] >> 4;
  int rateIndex = (p[2] >> 2) & 3;
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  FrameHeader h;
  h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  h.layer = 4 - layerBits;
  h.sampleRate = kSampleRates[rateIndex] >> (h.version == 1 ? 0 : h.version == 2 ? 1 : 2);
  h.channels = (p[3] >> 6) == 3 ? 1 : 2;
  h.crc = (p[1] & 1) == 0;
  int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
  long bitrate = kBitrates[table][bitrateIndex] * 1000L;
  int padding = (p[2] >> 1) & 1;
  if (h.layer == 1) {
    h.samplesPerFrame = 384;
    h.size = static_cast<std::size_t>((12 * bitrate / h.sampleRate + padding) * 4);
  } else {
    h.samplesPerFrame = (h.layer == 3 && h.version != 1) ? 576 : 1152;
    long perSlot = h.samplesPerFrame / 8;  // 144 or 72
    h.size = static_cast<std::size_t>(perSlot * bitrate / h.sampleRate + padding);
  }
  return h;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Size of the ID3v2 tag at `p`, or 0 when there is none.
std::size_t id3v2Size(std::span<const std::uint8_t> bytes, std::size_t pos) {
  if (bytes.size() - pos < 10 || std::memcmp(&bytes[pos], "ID3", 3) != 0) return 0;
  const std::uint8_t* p = &bytes[pos];
  if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;  // not a syncsafe size
  std::size_t size = (std::size_t(p[6]) << 21) | (std::size_t(p[7]) << 14) | (std::size_t(p[8]) << 7) | p[9];
  size += 10;
  if (p[5] & 0x10) size += 10;  // footer
  return size;
}

// What the encoder's info frame says, when `frame` is one.
struct InfoFrame {
  bool present = false;
  int delay = 0;
  int padding = 0;
};

InfoFrame readInfoFrame(const std::uint8_t* frame, const FrameHeader& h) {
  InfoFrame info;
  // The Xing/Info tag follows the side information.
  std::size_t side = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
  std::size_t at = 4 + (h.crc ? 2 : 0) + side;
  if (h.layer == 3 && at + 8 <= h.size &&
      (std::memcmp(frame + at, "Xing", 4) == 0 || std::memcmp(frame + at, "Info", 4) == 0)) {
    info.present = true;
    std::uint32_t flags = be32(frame + at + 4);
    std::size_t lame = at + 8;
    if (flags & 1) lame += 4;    // frame count
    if (flags & 2) lame += 4;    // byte count
    if (flags & 4) lame += 100;  // seek table
    if (flags & 8) lame += 4;    // quality
    // The LAME extension: 9 bytes of encoder name, then 12 bytes, then delay and padding in
    // 12 bits each.
    if (lame + 24 <= h.size && std::memcmp(frame + lame, "LAME", 4) == 0) {
      const std::uint8_t* d = frame + lame + 21;
      info.delay = (d[0] << 4) | (d[1] >> 4);
      info.padding = ((d[1] & 0x0F) << 8) | d[2];
    }
    return info;
  }
  // The Fraunhofer tag sits at a fixed place after the header.
  if (h.layer == 3 && 36 + 4 <= h.size && std::memcmp(frame + 36, "VBRI", 4) == 0) info.present = true;
  return info;
}

}  // namespace

std::optional<Mp3Info> Mp3Info::scan(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  while (std::size_t tag = id3v2Size(bytes, pos)) {
    if (tag > bytes.size() - pos) return std::nullopt;
    pos += tag;
  }

  // Find the first frame: a header whose frame is followed by another header of the same stream,
  // or which ends the data exactly. Junk before it is skipped, but only so far.
  constexpr std::size_t kMaxJunk = 64 * 1024;
  std::optional<FrameHeader> first;
  for (std::size_t limit = pos + kMaxJunk; pos + 4 <= bytes.size() && pos < limit; ++pos) {
    std::optional<FrameHeader> h = parseHeader(&bytes[pos]);
    if (!h || h->size > bytes.size() - pos) continue;
    std::size_t next = pos + h->size;
    if (next == bytes.size()) {
      first = h;
      break;
    }
    if (next + 4 <= bytes.size()) {
      std::optional<FrameHeader> n = parseHeader(&bytes[next]);
      if (n && sameStream(*h, *n)) {
        first = h;
        break;
      }
    }
  }
  if (!first) return std::nullopt;

  InfoFrame info = readInfoFrame(&bytes[pos], *first);
  Mp3Info out;
  out.sampleRate = first->sampleRate;
  out.channels = first->channels;
  std::int64_t samples = 0;
  bool isFirst = true;
  while (pos + 4 <= bytes.size()) {
    std::optional<FrameHeader> h = parseHeader(&bytes[pos]);
    if (!h || !sameStream(*h, *first) || h->size > bytes.size() - pos) break;  // tags, junk, a cut frame
    if (!(isFirst && info.present)) {
      ++out.frames;
      samples += h->samplesPerFrame;
    }
    isFirst = false;
    pos += h->size;
  }
  if (out.frames == 0) return std::nullopt;
  std::int64_t trimmed = samples - info.delay - info.padding;
  out.samples = trimmed > 0 ? trimmed : 0;
  return out;
}

}  // namespace media
