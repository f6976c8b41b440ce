// MD5: the RFC 1321 message digest of a game text, as 32 lower-case hex digits. The score tables
// put digests of the session token, the table id and the points into the codes of their requests to
// the score server, so how a text becomes bytes is part of the protocol: each UTF-16 unit is taken
// as a code point except a high surrogate followed by a low one, which form one, and each code point
// is written as UTF-8; a lone surrogate gets the three-byte form of its own value (it is neither
// replaced nor refused). Nothing is kept between calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/Text.h"

class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  // The digest of `text` as 32 lower-case hex digits (hex_md5).
  Text encrypt(std::u16string_view text) const;

  static Text hex_md5(std::u16string_view text);
  // The bytes of `text` as described above.
  static std::string str2rstr_utf8(std::u16string_view text);
  // The RFC 1321 digest of `bytes`.
  static Digest rstr_md5(std::string_view bytes);
  static std::string rstr2hex(const Digest& digest);
};
