/*
 * Converts between UTF-8, UTF-16 and code points, and builds case mapping, counting and
 * normalisation around them. toUtf8 decodes through toCodePoints first, and composed goes through
 * UTF-8 and back. Malformed input is replaced by U+FFFD as it is decoded, so the two append
 * helpers get only valid code points and do no checks of their own.
 */
#include "runtime/text/Text.h"

#include <locale.h>
#include <clocale>
#include <cwctype>

#include <glib.h>

#include <memory>

namespace text {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Needs a code point up to 0x10FFFF that is no surrogate. U+1F600 less 0x10000 is 0xF600: its
// upper bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
void appendUnit(Text& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A UTF-8 locale for the wide-character case functions, independent of the process locale.
locale_t utf8Locale() {
  // Made once and kept for the whole process. It is null when the system has neither locale;
  // mapUnits then changes ASCII only.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

template <typename Map>
Text mapUnits(std::u16string_view s, Map map) {
  Text out(s);
  locale_t loc = utf8Locale();
  for (char16_t& c : out) {
    if (c < 0x80) {
      c = static_cast<char16_t>(map(static_cast<wint_t>(c), loc));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates keep their place
    if (!loc) continue;
    wint_t m = map(static_cast<wint_t>(c), loc);
    // A result that does not fit in one unit is dropped and the original kept, so indexes into the
    // text stay valid.
    if (m < 0x10000 && !(m >= 0xD800 && m <= 0xDFFF)) c = static_cast<char16_t>(m);
  }
  return out;
}

}  // namespace

Text fromUtf8(std::string_view in) {
  Text out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    char32_t cp;
    int extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= in.size() || (static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so what follows is read afresh: the bytes C3 41 give U+FFFD
      // and then "A".
      ++i;
      continue;
    }
    // The smallest value allowed for each number of continuation bytes. C0 80 decodes to 0, which
    // is below 0x80, so this overlong pair becomes a single U+FFFD.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    appendUnit(out, cp);
    i += extra + 1;
  }
  return out;
}

std::string toUtf8(std::u16string_view in) {
  std::string out;
  out.reserve(in.size());
  for (char32_t c : toCodePoints(in)) appendUtf8(out, c);
  return out;
}

Text toUpper(std::u16string_view s) {
  return mapUnits(s, [](wint_t c, locale_t l) { return l ? towupper_l(c, l) : static_cast<wint_t>(towupper(c)); });
}

Text toLower(std::u16string_view s) {
  return mapUnits(s, [](wint_t c, locale_t l) { return l ? towlower_l(c, l) : static_cast<wint_t>(towlower(c)); });
}

std::u32string toCodePoints(std::u16string_view in) {
  std::u32string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    out.push_back(c);
  }
  return out;
}

Text fromCodePoints(std::u32string_view cps) {
  Text out;
  out.reserve(cps.size());
  // Replaces what UTF-16 cannot hold before appendUnit splits it.
  for (char32_t c : cps) appendUnit(out, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c);
  return out;
}

int charCount(std::u16string_view s) {
  int n = 0;
  // Each turn counts one character, and the extra step passes the low half of a pair. The result
  // equals the length of toCodePoints(s) without building it.
  for (size_t i = 0; i < s.size(); ++i, ++n)
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
  return n;
}

Text composed(std::u16string_view s) {
  const std::string utf8 = toUtf8(s);
  std::unique_ptr<gchar, decltype(&g_free)> nfc(
      g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.size()), G_NORMALIZE_NFC), &g_free);
  // g_utf8_normalize returns null when it rejects its input; the text then comes back unchanged.
  return nfc ? fromUtf8(nfc.get()) : Text(s);
}

}  // namespace text
