/*
 * Pins down the rules of `Value`, the variant type that stored data is made of. Reads never fail:
 * a wrong type, missing key or index out of range gives a default or null. Writes through `[]` and
 * `push` instead change the value's type to fit, and equality compares type as well as content.
 */
#include "runtime/storage/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace storage {
namespace {

using Type = Value::Type;

// One value of every type; each typed read must answer the value for its own type and the
// caller's default for all the others.
TEST(ValueTest, TypedReadsAnswerTheDefaultForEveryOtherType) {
  // Runs parallel to `types`, index by index. The contents differ from the defaults used below, so
  // a wrongly returned default would show: 2.5 against -7, for instance.
  const Value values[] = {
      Value(), Value(true), Value(2.5), Value(u"x"), Value(Value::Array{1, 2}), Value(Value::Map{{u"k", 1}})};
  const Type types[] = {Type::Null, Type::Bool, Type::Number, Type::Text, Type::Array, Type::Map};
  for (size_t i = 0; i < std::size(values); ++i) {
    const Value& v = values[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(v.type(), types[i]);
    EXPECT_EQ(v.isNull(), types[i] == Type::Null);
    EXPECT_EQ(v.isBool(), types[i] == Type::Bool);
    EXPECT_EQ(v.isNumber(), types[i] == Type::Number);
    EXPECT_EQ(v.isText(), types[i] == Type::Text);
    EXPECT_EQ(v.isArray(), types[i] == Type::Array);
    EXPECT_EQ(v.isMap(), types[i] == Type::Map);

    EXPECT_EQ(v.asBool(false), types[i] == Type::Bool);
    EXPECT_EQ(v.asNumber(-7), types[i] == Type::Number ? 2.5 : -7);
    // 2.5 reads as 2, because `asInt` cuts off the fraction.
    EXPECT_EQ(v.asInt(-7), types[i] == Type::Number ? 2 : -7);
    EXPECT_EQ(v.asText(u"def"), types[i] == Type::Text ? u"x" : u"def");
    EXPECT_EQ(v.asArray().size(), types[i] == Type::Array ? 2u : 0u);
    EXPECT_EQ(v.asMap().size(), types[i] == Type::Map ? 1u : 0u);
    // Text has size 0, however long it is; only arrays and maps count their entries.
    EXPECT_EQ(v.size(), types[i] == Type::Array ? 2u : types[i] == Type::Map ? 1u : 0u);
    EXPECT_EQ(v.get(u"k"), types[i] == Type::Map ? Value(1) : Value());
    EXPECT_EQ(v.at(1), types[i] == Type::Array ? Value(2) : Value());
    EXPECT_TRUE(v.at(2).isNull());
    EXPECT_TRUE(v.get("missing").isNull());
  }
}

TEST(ValueTest, AsIntTruncatesAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(Value(2.9).asInt(), 2);
  EXPECT_EQ(Value(-2.9).asInt(), -2);
  // The fraction goes before the range matters: 2147483647.5 becomes the largest 32-bit int and is
  // accepted, while 2147483648.0 is one too many and gives the default.
  EXPECT_EQ(Value(2147483647.5).asInt(), 2147483647);
  EXPECT_EQ(Value(-2147483648.0).asInt(), -2147483647 - 1);
  EXPECT_EQ(Value(2147483648.0).asInt(-1), -1);
  EXPECT_EQ(Value(1e300).asInt(-1), -1);
  EXPECT_EQ(Value(std::nan("")).asInt(-1), -1);
  EXPECT_EQ(Value(-std::numeric_limits<double>::infinity()).asInt(-1), -1);
}

TEST(ValueTest, ConstructsTextFromStringsNotBooleans) {
  EXPECT_EQ(Value("abc").type(), Type::Text);  // a const char* must not become `true`
  EXPECT_EQ(Value("\xC3\xA9t\xC3\xA9").asText(), u"\u00E9t\u00E9");
  // The length is passed so that the NUL in the middle survives the conversion to UTF-16.
  EXPECT_EQ(Value(std::string("a\0b", 3)).asText(), Text(u"a\0b", 3));
  EXPECT_EQ(Value(u"abc").type(), Type::Text);
  EXPECT_EQ(Value(0).type(), Type::Number);
  EXPECT_EQ(Value(7u).asNumber(), 7);
  EXPECT_EQ(Value(nullptr).type(), Type::Null);
}

TEST(ValueTest, WritesTurnTheValueIntoAMapOrArray) {
  Value v(3);
  // Indexing a number by key discards the 3 and starts a map.
  v["state"] = Value::Array{1, "two"};
  ASSERT_TRUE(v.isMap());
  EXPECT_EQ(v.get(u"state").at(1).asText(), u"two");
  // Comparing addresses shows that the second lookup found the entry rather than adding one.
  EXPECT_EQ(&v[u"state"], &v["state"]);  // UTF-8 and UTF-16 keys name the same entry
  v["\xC3\xA9"] = true;
  EXPECT_TRUE(v.get(u"\u00E9").asBool());
  EXPECT_TRUE(v.erase(u"state"));
  EXPECT_FALSE(v.erase(u"state"));
  EXPECT_EQ(v.size(), 1u);

  // The first `push` replaces the map, including its remaining entry, by an array; the second one
  // appends.
  v.push(1);
  v.push("x");
  ASSERT_TRUE(v.isArray());
  EXPECT_EQ(v, Value(Value::Array{1, "x"}));
  // `array()` points at the live elements, so the assignment shows through `v`. For a value of
  // another type such accessors give null, as `map()` does below.
  v.array()->at(0) = false;
  EXPECT_FALSE(v.at(0).asBool(true));
  EXPECT_EQ(v.map(), nullptr);
}

TEST(ValueTest, EqualityIsDeepAndTyped) {
  Value a(Value::Map{{u"list", Value::Array{1, Value::Map{{u"n", "x"}}}}});
  Value b = a;
  EXPECT_EQ(a, b);
  // Changes `b` two levels down; `a` must keep "x", so the copy above cannot share its nested
  // parts.
  b["list"].array()->at(1)["n"] = "y";
  EXPECT_NE(a, b);
  // Values that look alike in loose languages stay different.
  const Value lookalikes[] = {Value(), Value(false), Value(0), Value(u""), Value(Value::Array{}), Value(Value::Map{})};
  for (size_t i = 0; i < std::size(lookalikes); ++i) {
    // Goes through all 36 ordered pairs, which also tests each value against itself and both
    // directions of every comparison.
    for (size_t j = 0; j < std::size(lookalikes); ++j)
      EXPECT_EQ(lookalikes[i] == lookalikes[j], i == j) << i << " " << j;
  }
}

}  // namespace
}  // namespace storage
