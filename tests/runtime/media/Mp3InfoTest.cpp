#include "runtime/media/Mp3Info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildConfig.h"

using media::Mp3Info;

namespace {

using Bytes = std::vector<std::uint8_t>;

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono, no CRC: 417 bytes a frame (418 padded).
Bytes frame(bool padded = false) {
  Bytes f(padded ? 418 : 417, 0);
  f[0] = 0xFF;
  f[1] = 0xFB;
  f[2] = padded ? 0x92 : 0x90;
  f[3] = 0xC0;
  return f;
}

// The encoder's info frame for `frames` audio frames, with a LAME extension giving `delay` and
// `padding`.
Bytes infoFrame(int frames, int delay, int padding) {
  Bytes f = frame();
  std::size_t at = 4 + 17;  // after the side information of an MPEG-1 mono frame
  std::memcpy(&f[at], "Info", 4);
  f[at + 7] = 0x0F;  // frame count, byte count, seek table and quality follow
  f[at + 10] = static_cast<std::uint8_t>(frames >> 8);
  f[at + 11] = static_cast<std::uint8_t>(frames & 0xFF);
  std::size_t lame = at + 8 + 4 + 4 + 100 + 4;
  std::memcpy(&f[lame], "LAME3.100", 9);
  f[lame + 21] = static_cast<std::uint8_t>(delay >> 4);
  f[lame + 22] = static_cast<std::uint8_t>(((delay & 0x0F) << 4) | (padding >> 8));
  f[lame + 23] = static_cast<std::uint8_t>(padding & 0xFF);
  return f;
}

void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes frames(int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) append(out, frame(i % 3 == 1));
  return out;
}

Bytes readAsset(const std::string& path) {
  std::ifstream in(std::string(buildconfig::assetDir) + "/" + path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Mp3Info, TagsAroundTheFramesDoNotCount) {
  Bytes data = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};  // ID3v2 header, 20 bytes of tag
  data.resize(data.size() + 20, 'x');
  append(data, frames(10));
  for (char c : std::string("TAG trailing id3v1 tag")) data.push_back(static_cast<std::uint8_t>(c));

  std::optional<Mp3Info> info = Mp3Info::scan(data);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sampleRate, 44100);
  EXPECT_EQ(info->samples, 11520);
  EXPECT_NEAR(info->durationMs(), 261.22, 0.01);
}

TEST(Mp3Info, InfoFrameIsNotAudioAndItsDelayAndPaddingComeOff) {
  Bytes data = infoFrame(10, 576, 1000);
  append(data, frames(10));
  std::optional<Mp3Info> info = Mp3Info::scan(data);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 11520 - 576 - 1000);
}

TEST(Mp3Info, HalfRateStreamsHaveHalfFrames) {
  // MPEG-2 layer III, 64 kbit/s, 22.05 kHz, stereo: 208 bytes and 576 samples a frame.
  Bytes data;
  for (int i = 0; i < 4; ++i) {
    Bytes f(208, 0);
    f[0] = 0xFF, f[1] = 0xF3, f[2] = 0x80, f[3] = 0x00;
    append(data, f);
  }
  std::optional<Mp3Info> info = Mp3Info::scan(data);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->samples, 4 * 576);
}

TEST(Mp3Info, CutLastFrameIsLeftOut) {
  Bytes data = frames(3);
  data.resize(data.size() - 100);
  std::optional<Mp3Info> info = Mp3Info::scan(data);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 2 * 1152);
}

TEST(Mp3Info, CutGameSoundReadsAsWhatIsLeftOfIt) {
  Bytes whole = readAsset("sound/applause.mp3");
  ASSERT_GT(whole.size(), 1000u);
  std::optional<Mp3Info> full = Mp3Info::scan(whole);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->samples, 66150);  // 1.5 s at 44.1 kHz
  // Once the frames no longer match the encoder's count, its delay and padding are not trusted:
  // what is left reads within two frames of its share of the whole.
  for (std::size_t size : {std::size_t{417}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    std::optional<Mp3Info> info = Mp3Info::scan(cut);
    ASSERT_TRUE(info) << size << " bytes";
    EXPECT_NEAR(static_cast<double>(info->samples), 66150.0 * size / whole.size(), 2 * 1152) << size << " bytes";
  }
}

TEST(Mp3Info, DataThatIsNotMpegAudioIsRefused) {
  Bytes text(4000);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>("not a sound "[i % 12]);
  Bytes straySync = text;
  straySync[100] = 0xFF, straySync[101] = 0xFB, straySync[102] = 0x90;  // a header not followed by a frame
  Bytes hugeTag = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  Bytes id3Only = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
  for (const Bytes& bad : {Bytes(), Bytes(3, 0xFF), text, straySync, hugeTag, id3Only})
    EXPECT_FALSE(Mp3Info::scan(bad)) << bad.size() << " bytes";
}
