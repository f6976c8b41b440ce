/*
 * Checks the MD5 class against published digests and against the nettle library, comparing hex
 * text. Strings go in through encrypt, which has to hash their UTF-8 bytes, while raw bytes go
 * straight to rstr_md5. Padding and block handling are thus tested apart from the text conversion,
 * which the last test covers.
 */
#include <gtest/gtest.h>
#include <nettle/md5.h>

#include <random>
#include <string>

#include "highscore/MD5.h"

namespace {

std::string hexOf(std::u16string_view text) { return text::toUtf8(MD5().encrypt(text)); }
std::string hexOfBytes(const std::string& bytes) { return MD5::rstr2hex(MD5::rstr_md5(bytes)); }

std::string nettleHex(const std::string& bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  MD5::Digest d{};
  md5_digest(&ctx, d.size(), d.data());
  return MD5::rstr2hex(d);
}

}  // namespace

TEST(MD5Test, MatchesTheRfc1321TestSuite) {
  struct Case {
    const char16_t* text;
    const char* digest;
  } cases[] = {
      {u"", "d41d8cd98f00b204e9800998ecf8427e"},
      {u"a", "0cc175b9c0f1b6a831c399e269772661"},
      {u"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {u"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {u"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(hexOf(c.text), c.digest);
}

TEST(MD5Test, BlockBoundariesAgreeWithNettle) {
  // 55 bytes fit the padding in one block, 56 need a second one, 64 fill a block exactly.
  for (std::size_t n : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
    // Padding adds at least one marker byte and an eight-byte length: 55 + 9 = 64 fits, 56 + 9 =
    // 65 does not. 119 and 120 are the same pair one block later.
    std::string bytes(n, 'q');
    EXPECT_EQ(hexOfBytes(bytes), nettleHex(bytes)) << n;
  }
  // The fixed seed gives the same inputs on every run, so a failing i can be repeated.
  std::mt19937 rng(1321);
  for (int i = 0; i < 200; ++i) {
    std::string bytes(rng() % 300, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    ASSERT_EQ(hexOfBytes(bytes), nettleHex(bytes)) << i;
  }
}

// A proper pair joins into one four-byte sequence. A lone or reversed surrogate is encoded by
// itself in three bytes, so 0xD800 gives ED A0 80 and is neither dropped nor replaced.
TEST(MD5Test, TextBecomesUtf8UnitByUnitLoneSurrogatesIncluded) {
  struct Case {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"\u00e9", "\xC3\xA9"},
      {u"\u20ac", "\xE2\x82\xAC"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {std::u16string(1, 0xD800), "\xED\xA0\x80"},
      {std::u16string{0xD800, u'A'},
       "\xED\xA0\x80"
       "A"},
      {std::u16string(1, 0xDC00), "\xED\xB0\x80"},
      {std::u16string{0xDC00, 0xD800}, "\xED\xB0\x80\xED\xA0\x80"},
      {std::u16string{u'x', 0xD800}, "x\xED\xA0\x80"},
  };
  for (const auto& c : cases) {
    // The bytes are compared before the digest, so a failure tells the conversion from the
    // hashing.
    EXPECT_EQ(MD5::str2rstr_utf8(c.text), c.bytes);
    EXPECT_EQ(hexOf(c.text), nettleHex(c.bytes));
  }
  EXPECT_EQ(hexOf(u"Zoë"), nettleHex("Zo\xC3\xAB"));
}
