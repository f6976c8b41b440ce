// Json: the text form of stored values. `parse` is strict JSON (RFC 8259) over UTF-8: it takes
// exactly one value with optional white space around it (and ignores one leading byte-order mark),
// and rejects everything else — invalid UTF-8, raw control characters in strings, numbers outside
// the range of a double, duplicate keys in one object, nesting deeper than `kMaxDepth`, trailing
// bytes. `\uXXXX` escapes decode surrogate pairs; a lone surrogate escape is kept as that one
// 16-bit unit, so every `Text` survives a round trip.
//
// `serialise` writes compact UTF-8 JSON: control characters and lone surrogates escaped, numbers in
// their shortest exact form, and non-finite numbers (which JSON cannot carry) as null.
//
// Neither function throws or crashes, whatever the input; should memory run out, `parse` answers
// nullopt and `serialise` an empty string (never valid JSON).
//
// This reader and writer are our own on purpose: stored text must round-trip every 16-bit unit,
// lone surrogates included, and a document with a key twice must be refused rather than read with
// one of the two values. The common JSON libraries convert to and from UTF-8 (losing lone
// surrogates) and take repeated keys, last or first one winning.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/Value.h"

namespace storage {

class Json {
 public:
  static constexpr int kMaxDepth = 256;

  // The value, or nullopt with a message such as "byte 12: unterminated string" in `*error`.
  static std::optional<Value> parse(std::string_view utf8, std::string* error = nullptr) noexcept;
  static std::string serialise(const Value& value) noexcept;
};

}  // namespace storage
