#include "runtime/text/Text.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
  std::string utf8;
  Text utf16;
};

TEST(Utf8, ValidTextConvertsBothWays) {
  const Utf8Case cases[] = {
      {"", u""},
      {"ABC xyz", u"ABC xyz"},
      {"\xC5\xBD\xC5\x81\xC4\xB0\xC5\xB4\xE1\xBA\x80", u"ŽŁİŴẀ"},  // 2- and 3-byte forms
      {"\xF0\x9F\x98\x80", u"\U0001F600"},                         // a surrogate pair
      {"a\xF4\x8F\xBF\xBF"
       "b",
       u"a\U0010FFFF"
       "b"},                                       // the last code point
      {std::string("a\0b", 3), Text(u"a\0b", 3)},  // NUL is a character
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(text::fromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(text::toUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
  const Utf8Case cases[] = {
      {"a\xC0\xAF"
       "b",
       u"a\uFFFDb"},                    // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
      {"\x80x", u"\uFFFDx"},            // a lone continuation byte
      {"\xFFx", u"\uFFFDx"},            // a byte that never starts a sequence
      {"x\xE2\x82", u"x\uFFFD\uFFFD"},  // cut off at the end
      {"\xE2(\xA1", u"\uFFFD(\uFFFD"},  // a sequence broken by ASCII
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(text::fromUtf8(c.utf8), c.utf16);

  EXPECT_EQ(text::toUtf8(u"\xD800x"), "\xEF\xBF\xBDx");                  // high surrogate without its pair
  EXPECT_EQ(text::toUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");                  // low surrogate alone
  EXPECT_EQ(text::toUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // pair in wrong order
}

TEST(CaseMapping, MapsEveryUnitAndKeepsTheLength) {
  struct Case {
    Text in, upper, lower;
  };
  const Case cases[] = {
      {u"straße", u"STRAßE", u"straße"},  // ß would grow to SS: kept
      {u"ẞ", u"ẞ", u"ß"},
      {u"ılık", u"ILIK", u"ılık"},  // Turkish dotless i
      {u"İi", u"İI", u"ii"},        // dotted capital İ; i goes to plain I
      {u"ΟΔΟΣ", u"ΟΔΟΣ", u"οδοσ"},  // no final-sigma context
      {u"ς", u"Σ", u"ς"},
      {u"ŉ", u"ŉ", u"ŉ"},  // ŉ would grow to ʼN: kept
      {u"zażółć", u"ZAŻÓŁĆ", u"zażółć"},
      {u"řeŭ ŵŷẁẃẅỳ", u"ŘEŬ ŴŶẀẂẄỲ", u"řeŭ ŵŷẁẃẅỳ"},
      {u"a\U0001F600Z", u"A\U0001F600Z", u"a\U0001F600z"},
      {u"\xD800x", u"\xD800X", u"\xD800x"},  // a lone surrogate stays in place
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::toUpper(c.in), c.upper) << text::toUtf8(c.in);
    EXPECT_EQ(text::toLower(c.in), c.lower) << text::toUtf8(c.in);
  }
}

}  // namespace
