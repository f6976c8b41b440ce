// JsonWriter: the writer behind Json::serialise: compact UTF-8 JSON with control characters and
// lone surrogates escaped, numbers in their shortest exact form, non-finite numbers as null.
#pragma once

#include <string>

#include "runtime/storage/Value.h"

namespace storage {

class JsonWriter {
 public:
  // Appends `value` to `out`. Throws only when memory runs out.
  static void write(std::string& out, const Value& value);
};

}  // namespace storage
