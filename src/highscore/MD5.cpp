/*
 * Computes the digest in three stages that hex_md5 chains: text to bytes, bytes to a 16-byte
 * digest, digest to hex digits. rstr_md5 runs transform over the full 64-byte blocks and then over
 * one or two padded tail blocks, carrying the four state words from block to block.
 */
#include "highscore/MD5.h"

#include <bit>

namespace {

// Per step: the shift amounts of RFC 1321, by round and step within the four-step pattern.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine-derived constants T[1..64] of RFC 1321: floor(abs(sin(i)) * 2^32).
constexpr std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Picks the shortest form by range and does not check for surrogates, which is how a lone 0xD800
// comes out as ED A0 80.
void appendUtf8(std::string& out, char32_t cp) {
  auto put = [&out](unsigned v) { out += static_cast<char>(v); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    // 0xE9 gives C3 A9: the top bits go in the lead byte, the low six in the next.
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

// One 64-byte block into the state, RFC 1321 section 3.4.
void transform(std::uint32_t state[4], const std::uint8_t* block) {
  std::uint32_t x[16];
  // Words are put together byte by byte, lowest first, so the result depends on neither the
  // machine's byte order nor the alignment of the block.
  for (int i = 0; i < 16; ++i)
    x[i] = static_cast<std::uint32_t>(block[i * 4]) | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8 |
           static_cast<std::uint32_t>(block[i * 4 + 2]) << 16 | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int k;
    int round = i / 16;
    switch (round) {
      case 0:
        f = (b & c) | (~b & d);
        k = i;
        break;
      case 1:
        f = (b & d) | (c & ~d);
        // Each round reads all sixteen words in its own order; this one starts 1, 6, 11, 0.
        k = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        k = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        k = (7 * i) % 16;
        break;
    }
    // The sums must wrap modulo 2^32, which unsigned arithmetic guarantees. next is computed
    // before the shuffle below overwrites the old a and b.
    std::uint32_t next = b + std::rotl(a + f + x[k] + kT[i], kShift[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  // The block's result is added to the state it started from, not stored over it; this chains the
  // blocks together.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

Text MD5::encrypt(std::u16string_view text) const { return hex_md5(text); }

Text MD5::hex_md5(std::u16string_view text) {
  std::string hex = rstr2hex(rstr_md5(str2rstr_utf8(text)));
  return Text(hex.begin(), hex.end());
}

std::string MD5::str2rstr_utf8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the upper bound: a surrogate pair takes four bytes but uses two units.
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips the low
      // half, which would otherwise be written again.
      cp = 0x10000 + ((cp & 0x3FF) << 10) + (text[i + 1] & 0x3FF);
      ++i;
    }
    appendUtf8(out, cp);
  }
  return out;
}

MD5::Digest MD5::rstr_md5(std::string_view bytes) {
  std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // For 130 bytes, whole is 128 and two bytes are left for the tail.
  std::size_t whole = bytes.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) transform(state, p + at);
  // The tail, a 1 bit, zeros up to 56 mod 64 bytes, then the length in bits, little-endian.
  std::uint8_t tail[128] = {};
  std::size_t rest = bytes.size() - whole;
  for (std::size_t i = 0; i < rest; ++i) tail[i] = p[whole + i];
  tail[rest] = 0x80;
  // The marker byte and the 8-byte length must fit after the rest: 55 + 1 + 8 fills one block
  // exactly, while 56 needs a second. An empty input still gets one block.
  std::size_t tailLen = rest < 56 ? 64 : 128;
  std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i) tail[tailLen - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  for (std::size_t at = 0; at < tailLen; at += 64) transform(state, tail + at);
  Digest out{};
  // Each state word is written lowest byte first, matching the way transform reads its input.
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 4; ++i) out[w * 4 + i] = static_cast<std::uint8_t>(state[w] >> (8 * i));
  return out;
}

std::string MD5::rstr2hex(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (std::uint8_t b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}
