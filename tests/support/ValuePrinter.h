// Prints stored values as JSON in test failures.
#pragma once

#include <ostream>

#include "runtime/storage/Json.h"
#include "runtime/storage/Value.h"

namespace storage {
inline void PrintTo(const Value& v, std::ostream* os) { *os << Json::serialise(v); }
}  // namespace storage
