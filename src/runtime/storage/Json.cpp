#include "runtime/storage/Json.h"

#include "runtime/storage/JsonParser.h"
#include "runtime/storage/JsonWriter.h"

namespace storage {

std::optional<Value> Json::parse(std::string_view utf8, std::string* error) noexcept {
  try {
    return JsonParser::parse(utf8, error);
  } catch (...) {  // only running out of memory can throw here
    if (error) error->clear();
    return std::nullopt;
  }
}

std::string Json::serialise(const Value& value) noexcept {
  try {
    std::string out;
    JsonWriter::write(out, value);
    return out;
  } catch (...) {  // out of memory
    return std::string();
  }
}

}  // namespace storage
