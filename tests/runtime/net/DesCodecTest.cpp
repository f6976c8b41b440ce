/*
 * Checks the DES text codec against a known block, by round trips, and with inputs it has to
 * refuse. The helpers use nettle directly, so that ciphertext can be inspected or built without
 * going through the codec under test.
 */
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/des.h>

#include <string>

#include "runtime/net/DesCodec.h"

using net::DesCodec;

namespace {

std::string fromHex(const std::string& hex) {
  std::string out;
  // Digits are taken in pairs, and an odd one at the end is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that bytes from 0x80 up do not give a negative index.
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

std::string base64Decode(const std::string& b64) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // The macro gives an upper bound. The decoder stores the real byte count in n, and the string is
  // cut to it.
  std::string out(BASE64_DECODE_LENGTH(b64.size()), '\0');
  std::size_t n = out.size();
  base64_decode_update(&ctx, &n, reinterpret_cast<std::uint8_t*>(out.data()), b64.size(), b64.data());
  out.resize(n);
  return out;
}

// A Base64 text of one block enciphered as it stands, with no padding added.
std::string rawBlock(const std::string& key, std::string block) {
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key.data()));
  des_encrypt(&ctx, 8, reinterpret_cast<std::uint8_t*>(block.data()),
              reinterpret_cast<const std::uint8_t*>(block.data()));
  std::string out(BASE64_ENCODE_RAW_LENGTH(8), '\0');
  base64_encode_raw(out.data(), 8, reinterpret_cast<const std::uint8_t*>(block.data()));
  return out;
}

}  // namespace

TEST(DesCodecTest, EnciphersTheKnownBlockAndPadsAWholeBlockAfterIt) {
  DesCodec codec(fromHex("133457799BBCDFF1"));
  ASSERT_TRUE(codec.valid());
  std::string sent = codec.encipher(fromHex("0123456789ABCDEF"));
  std::string bytes = base64Decode(sent);
  // Padding is always added: 8 bytes of text fill one block, so a second block of padding follows
  // and makes 16.
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(toHex(bytes.substr(0, 8)), "85E813540F0AB405");
  EXPECT_EQ(sent.back(), '=');
  EXPECT_EQ(codec.decipher(sent), fromHex("0123456789ABCDEF"));
}

TEST(DesCodecTest, RoundTripsEveryLengthUnderATextKey) {
  DesCodec codec("k3Y9abQ2");
  // The prefix is 6 bytes, so the lengths run from 6 to 23 and cross two block boundaries. At n =
  // 2 the text is 8 bytes and the result 16.
  for (std::size_t n = 0; n <= 17; ++n) {
    std::string plain = "&word=" + std::string(n, '\xC3');
    std::string sent = codec.encipher(plain);
    EXPECT_EQ(base64Decode(sent).size(), (plain.size() / 8 + 1) * 8) << n;
    EXPECT_EQ(sent.find('\n'), std::string::npos);
    EXPECT_EQ(codec.decipher(sent), plain) << n;
  }
}

TEST(DesCodecTest, RefusesWhatDoesNotDecipher) {
  std::string key = "k3Y9abQ2";
  DesCodec codec(key);
  // In turn: nothing, no Base64, 3 bytes instead of a block, a block whose deciphered padding is
  // wrong, a padding count of 9 in a block of 8, a count of 2 whose bytes differ, a count of 0,
  // and text under another key.
  for (std::string bad : {std::string(""), std::string("!!!!"), std::string("AAAA"), std::string("AAAAAAAAAAA="),
                          rawBlock(key, "abcdefg\x09"), rawBlock(key, "abcde\x03\x03\x02"),
                          rawBlock(key, std::string("abcdefg\0", 8)), DesCodec("Other123").encipher("&a=1")})
    EXPECT_FALSE(codec.decipher(bad)) << bad;
  EXPECT_TRUE(codec.decipher(rawBlock(key, "abcdefg\x01")));
}

TEST(DesCodecTest, AKeyOfTheWrongLengthOrAWeakKeyGivesNothing) {
  // The last key has the right 8 bytes, so a length check alone would let it through.
  for (std::string key : {std::string("short"), std::string("ninechars"), fromHex("0101010101010101")}) {
    DesCodec codec(key);
    EXPECT_FALSE(codec.valid());
    EXPECT_EQ(codec.encipher("x"), "");
    EXPECT_FALSE(codec.decipher("AAAAAAAAAAA="));
  }
}
