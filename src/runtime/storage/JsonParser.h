// JsonParser: the strict reader behind Json::parse (see Json.h for what it takes and refuses).
// It walks the UTF-8 bytes once, decoding strings straight into 16-bit text units, so a lone
// surrogate escape survives as that one unit, and it refuses a key repeated within one object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/Value.h"

namespace storage {

class JsonParser {
 public:
  // The value, or nullopt with a message such as "byte 12: unterminated string" in `*error`.
  // Throws only when memory runs out.
  static std::optional<Value> parse(std::string_view utf8, std::string* error);
};

}  // namespace storage
