/*
 * Typed reads probe the variant with `std::get_if`, so a type mismatch gives a fallback instead of
 * an exception. Container reads return references, either into the tree or to the shared constants
 * below, so look-ups chain without checks: `get("a").at(2).asInt(5)` gives 5 if a step is missing.
 * Writers instead retype the node in place, dropping what it held, which leaves references into
 * its old content dangling.
 */
#include "runtime/storage/Value.h"

#include <cmath>

namespace storage {
namespace {

const Value kNull;
const Value::Array kNoElements;
const Value::Map kNoEntries;

}  // namespace

Value::Value(std::string_view utf8) : v_(text::fromUtf8(utf8)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::asBool(bool def) const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : def;
}

double Value::asNumber(double def) const {
  const double* n = std::get_if<double>(&v_);
  return n ? *n : def;
}

int Value::asInt(int def) const {
  const double* n = std::get_if<double>(&v_);
  if (!n || !std::isfinite(*n)) return def;
  // Truncating before the range check lets 2147483647.9 through as 2147483647; the check must
  // precede the cast, which is undefined for out-of-range doubles.
  double t = std::trunc(*n);
  // Both bounds are exact doubles, so the comparison is exact.
  if (t < -2147483648.0 || t > 2147483647.0) return def;
  return static_cast<int>(t);
}

Text Value::asText(const Text& def) const {
  const Text* t = std::get_if<Text>(&v_);
  return t ? *t : def;
}

const Value::Array& Value::asArray() const {
  const Array* a = std::get_if<Array>(&v_);
  return a ? *a : kNoElements;
}

const Value::Map& Value::asMap() const {
  const Map* m = std::get_if<Map>(&v_);
  return m ? *m : kNoEntries;
}

const Value& Value::get(std::u16string_view key) const {
  const Map* m = std::get_if<Map>(&v_);
  if (!m) return kNull;
  auto it = m->find(key);
  return it == m->end() ? kNull : it->second;
}

const Value& Value::get(std::string_view utf8Key) const { return get(text::fromUtf8(utf8Key)); }

bool Value::contains(std::u16string_view key) const {
  const Map* m = std::get_if<Map>(&v_);
  return m && m->find(key) != m->end();
}

const Value& Value::at(std::size_t i) const {
  const Array* a = std::get_if<Array>(&v_);
  return a && i < a->size() ? (*a)[i] : kNull;
}

std::size_t Value::size() const {
  if (const Array* a = std::get_if<Array>(&v_)) return a->size();
  if (const Map* m = std::get_if<Map>(&v_)) return m->size();
  return 0;
}

Value& Value::operator[](std::u16string_view key) {
  if (!isMap()) v_ = Map();
  Map& m = std::get<Map>(v_);
  auto it = m.find(key);
  // The search works on the view itself; a `Text` key is built only when an entry is inserted.
  if (it == m.end()) it = m.emplace(Text(key), Value()).first;
  return it->second;
}

Value& Value::operator[](std::string_view utf8Key) { return (*this)[std::u16string_view(text::fromUtf8(utf8Key))]; }

bool Value::erase(std::u16string_view key) {
  Map* m = std::get_if<Map>(&v_);
  if (!m) return false;
  auto it = m->find(key);
  if (it == m->end()) return false;
  m->erase(it);
  return true;
}

// `v` is a separate value, so pushing a copy of this node or of one of its elements survives the
// reset and any reallocation.
void Value::push(Value v) {
  if (!isArray()) v_ = Array();
  std::get<Array>(v_).push_back(std::move(v));
}

// Different types are never equal, and a tree holding NaN is unequal even to itself.
bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

}  // namespace storage
