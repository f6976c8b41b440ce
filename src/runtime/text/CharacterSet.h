// CharacterSet: which characters an input field takes. A set is made of classes (letters of any
// script, accented ones included; decimal digits; the blank) and of characters named one by one,
// and answers per character (a code point, so a character outside the 16-bit range is one
// character). The empty set, `any()`, takes every character that is not a control or a line or
// paragraph separator; no set ever takes those.
#pragma once

#include <string_view>

#include "runtime/text/Text.h"

namespace text {

class CharacterSet {
 public:
  // Every character but controls and separators.
  static CharacterSet any() { return CharacterSet(); }
  static CharacterSet letters() { return CharacterSet(kLetters); }
  static CharacterSet digits() { return CharacterSet(kDigits); }
  static CharacterSet blank() { return CharacterSet(kBlank); }
  // Exactly the characters of `chars`.
  static CharacterSet of(std::u16string_view chars);

  // The union of both sets (any() with anything stays any()).
  CharacterSet operator|(const CharacterSet& o) const;

  bool isAny() const { return classes_ == 0 && chars_.empty(); }
  bool contains(char32_t c) const;

 private:
  static constexpr unsigned kLetters = 1, kDigits = 2, kBlank = 4;
  CharacterSet() = default;
  explicit CharacterSet(unsigned classes) : classes_(classes) {}
  unsigned classes_ = 0;
  std::u32string chars_;  // named one by one, in no order
};

}  // namespace text
