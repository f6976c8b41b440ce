/*
 * Builds character sets from class bits and listed code points, and tests one code point at a time
 * against them.
 */
#include "runtime/text/CharacterSet.h"

#include <glib.h>

namespace text {

CharacterSet CharacterSet::of(std::u16string_view chars) {
  CharacterSet s;
  // An empty `chars` leaves the set equal to any(), not one that takes nothing.
  s.chars_ = toCodePoints(chars);
  return s;
}

CharacterSet CharacterSet::operator|(const CharacterSet& o) const {
  // The empty set means everything, so a plain merge of any() with digits() would shrink to digits
  // alone.
  if (isAny() || o.isAny()) return any();
  CharacterSet s(classes_ | o.classes_);
  s.chars_ = chars_ + o.chars_;
  return s;
}

bool CharacterSet::contains(char32_t c) const {
  const GUnicodeType type = g_unichar_type(c);
  // Never taken: controls, line and paragraph separators, surrogate halves and unassigned codes.
  if (type == G_UNICODE_CONTROL || type == G_UNICODE_LINE_SEPARATOR || type == G_UNICODE_PARAGRAPH_SEPARATOR ||
      type == G_UNICODE_SURROGATE || type == G_UNICODE_UNASSIGNED)
    return false;
  if (isAny()) return true;
  if ((classes_ & kLetters) && g_unichar_isalpha(c)) return true;
  if ((classes_ & kDigits) && type == G_UNICODE_DECIMAL_NUMBER) return true;
  if ((classes_ & kBlank) && c == U' ') return true;
  return chars_.find(c) != std::u32string::npos;
}

}  // namespace text
