// UrlCoding: percent-encoding for URLs, and the strict reader of URL-encoded replies
// ("a=1&b=two"). Escaping leaves only ASCII letters, digits and "-_.~" as they are and writes every
// other byte as "%" and two upper-case hex digits. The reader refuses what it cannot read for sure
// (a pair without "=", an empty key, a "%" without two hex digits, a repeated key, bytes that are not
// UTF-8) rather than guessing, so a garbled reply counts as a failed request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace net {

class UrlCoding {
 public:
  using Variables = std::unordered_map<std::string, std::string>;

  // Percent-encodes the bytes of `text` (UTF-8 text stays escaped byte by byte).
  static std::string escape(std::string_view text);
  // Decodes "%XX" escapes; nothing when one is malformed. A "+" stays a "+" (Base64 texts in
  // replies often come unescaped).
  static std::optional<std::string> unescape(std::string_view text);
  // Reads a URL-encoded body. Empty pairs (a leading, trailing or doubled "&") are skipped, and
  // line breaks and blanks at the very end are ignored. Nothing when the body does not read.
  static std::optional<Variables> parseVariables(std::string_view body);
  // Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or code points past
  // U+10FFFF).
  static bool validUtf8(std::string_view bytes);
};

}  // namespace net
