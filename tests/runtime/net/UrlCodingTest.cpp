/*
 * Checks percent-escaping in both directions and the strict reading of name=value replies,
 * including which malformed texts are refused.
 */
#include <gtest/gtest.h>

#include "runtime/net/UrlCoding.h"

using net::UrlCoding;

TEST(UrlCodingTest, EscapesEverythingButLettersDigitsAndFourMarks) {
  EXPECT_EQ(UrlCoding::escape("AZaz09-_.~"), "AZaz09-_.~");
  EXPECT_EQ(UrlCoding::escape("a b+c/d=e&f%"), "a%20b%2Bc%2Fd%3De%26f%25");
  EXPECT_EQ(UrlCoding::escape("\xC3\xA9\xE2\x82\xAC"), "%C3%A9%E2%82%AC");  // é € byte by byte, upper-case hex
  // The explicit length keeps the zero byte, which would otherwise end the string.
  EXPECT_EQ(UrlCoding::escape(std::string("\0\x7f", 2)), "%00%7F");
  EXPECT_EQ(UrlCoding::unescape(UrlCoding::escape("Zoë & Bob's +1")), "Zoë & Bob's +1");
}

TEST(UrlCodingTest, UnescapeRefusesBrokenEscapesAndKeepsPlus) {
  EXPECT_EQ(UrlCoding::unescape("a%2fb%2F+"), "a/b/+");
  for (const char* bad : {"%", "%4", "%G0", "abc%4x", "%%41"}) EXPECT_FALSE(UrlCoding::unescape(bad)) << bad;
}

TEST(UrlCodingTest, ParsesVariablesOfAReply) {
  // Empty pieces between ampersands and the line end are skipped. A value runs from the first
  // equals sign, so "ab+c%3D==" becomes "ab+c===" with its plus kept.
  auto v = UrlCoding::parseVariables("&cant=2&altName0=Ann%20Lee&score0=150&ip0=&code=ab+c%3D==\r\n");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 5u);
  EXPECT_EQ(v->at("altName0"), "Ann Lee");
  EXPECT_EQ(v->at("ip0"), "");
  EXPECT_EQ(v->at("code"), "ab+c===");
  EXPECT_EQ(UrlCoding::parseVariables("")->size(), 0u);
  EXPECT_EQ(UrlCoding::parseVariables("a=1&&b=2&")->size(), 2u);
}

TEST(UrlCodingTest, RefusesBodiesItCannotReadForSure) {
  // Besides broken syntax and a repeated name, this covers escaped or raw bytes that are not valid
  // UTF-8: a cut sequence, a surrogate, an overlong zero and a code point above U+10FFFF.
  for (const char* bad : {"<html>", "a=1&b", "=1", "a=%ZZ", "a=1&a=2", "a=%C3", "a=%ED%A0%80", "a=\xC0\x80", "%FF=1",
                          "a=\xF4\x90\x80\x80"})
    EXPECT_FALSE(UrlCoding::parseVariables(bad)) << bad;
}
