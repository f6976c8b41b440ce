// Value: one node of the small trees that local storage objects hold — null, a boolean, a number
// (double), a text, an array of values or a map from text keys to values. Map keys are `Text`
// (UTF-16) like every other text of the game, and a map keeps them ordered by their 16-bit units,
// so the same tree always serialises to the same bytes.
//
// Reads never trust the stored shape: every typed read checks the type and answers the caller's
// default (or a null, an empty array, an empty map) when the value is something else, because a
// stored file may hold anything. Writes through `operator[]` and `push` turn the value into a map
// or an array first when it is not one.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/text/Text.h"

namespace storage {

class Value {
 public:
  enum class Type { Null, Bool, Number, Text, Array, Map };
  using Array = std::vector<Value>;
  using Map = std::map<Text, Value, std::less<>>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <typename N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Value(N n) : v_(static_cast<double>(n)) {}
  Value(Text t) : v_(std::move(t)) {}
  Value(std::u16string_view t) : v_(Text(t)) {}
  Value(const char16_t* t) : v_(Text(t)) {}
  // UTF-8 text, converted to `Text`.
  Value(std::string_view utf8);
  Value(const std::string& utf8) : Value(std::string_view(utf8)) {}
  Value(const char* utf8) : Value(std::string_view(utf8)) {}
  // Any other pointer would silently become a boolean.
  Value(const void*) = delete;
  Value(Array a) : v_(std::move(a)) {}
  Value(Map m) : v_(std::move(m)) {}
  // Out of line: inlined copies and moves of the variant draw false array-bounds warnings from
  // GCC 12 wherever values are built, and they are not hot.
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isNumber() const { return type() == Type::Number; }
  bool isText() const { return type() == Type::Text; }
  bool isArray() const { return type() == Type::Array; }
  bool isMap() const { return type() == Type::Map; }

  bool asBool(bool def = false) const;
  double asNumber(double def = 0) const;
  // The number truncated toward zero; `def` when it is not a number, not finite or out of range.
  int asInt(int def = 0) const;
  Text asText(const Text& def = Text()) const;
  // The elements or entries; empty when the value is of another type.
  const Array& asArray() const;
  const Map& asMap() const;

  // Map entry; a null value when the key is missing or this is not a map.
  const Value& get(std::u16string_view key) const;
  const Value& get(std::string_view utf8Key) const;
  bool contains(std::u16string_view key) const;
  // Array element; a null value when out of range or this is not an array.
  const Value& at(std::size_t i) const;
  // Number of elements or entries; 0 for the other types.
  std::size_t size() const;

  // Map entry for writing, made null when missing. A value that is not a map becomes an empty one.
  Value& operator[](std::u16string_view key);
  Value& operator[](std::string_view utf8Key);
  // Removes a map entry; false when there was none.
  bool erase(std::u16string_view key);
  // Appends to an array. A value that is not an array becomes an empty one first.
  void push(Value v);

  // The containers for in-place changes; nullptr when the value is of another type.
  Array* array() { return std::get_if<Array>(&v_); }
  Map* map() { return std::get_if<Map>(&v_); }

  // Deep equality; numbers compare as doubles.
  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, double, Text, Array, Map> v_;
};

}  // namespace storage
