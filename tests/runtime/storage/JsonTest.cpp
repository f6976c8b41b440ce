/*
 * Checks the JSON reader and writer from both ends: fixed texts with their exact output, texts
 * that must be refused, and generated values and damaged documents that must survive writing and
 * reading again. Parsing yields an optional value plus an error text, and writing gives one
 * canonical form, which lets many tests compare plain strings.
 */
#include "runtime/storage/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace storage {
namespace {

std::string parseAndWrite(std::string_view in) {
  std::string error;
  std::optional<Value> v = Json::parse(in, &error);
  // The prefix puts the parser's error into the comparison, so a refused case shows its reason in
  // the failure message.
  return v ? Json::serialise(*v) : "rejected: " + error;
}

TEST(JsonTest, ParsesAndWritesTheCanonicalForm) {
  struct Case {
    std::string in, out;
  };
  // Canonical form means sorted keys, no spaces and the shortest digits that read back as the same
  // double, so 4.9e-324 is written 5e-324. Numbers too small for a double become zero and keep
  // their sign. One leading byte order mark is skipped.
  const Case cases[] = {
      {"null", "null"},
      {" \t\r\ntrue\n", "true"},
      {"false", "false"},
      {"0", "0"},
      {"-0", "-0"},
      {"1.5", "1.5"},
      {"-12.250", "-12.25"},
      {"1E3", "1000"},
      {"1e-7", "1e-07"},
      {"0.1", "0.1"},
      {"123456789012345678", "123456789012345680"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"4.9e-324", "5e-324"},
      {"1e-400", "0"},
      {"-1e-400", "-0"},
      {"0." + std::string(400, '0') + "1", "0"},
      {"0." + std::string(300, '0') + "1", "1e-301"},
      {"[ 1 , [ ] , { } ]", "[1,[],{}]"},
      {R"({"b":1,"a":[true,null],"":"e"})", R"({"":"e","a":[true,null],"b":1})"},
      {R"("\u00e9\ud83d\ude00")", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
      {"\"\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBF\"", "\"\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBF\""},
      {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
      {R"("\u0000\u001F\u007f")", "\"\\u0000\\u001f\x7F\""},
      {R"("\ud800x\udfff")", R"("\ud800x\udfff")"},  // lone surrogates survive
      {R"("\ude00\ud83d")", R"("\ude00\ud83d")"},    // a reversed pair is two lone ones
      {"\xEF\xBB\xBF{}", "{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAndWrite(c.in), c.out) << c.in;
}

TEST(JsonTest, RejectsWhatIsNotStrictJson) {
  // Numbers that overflow a double are refused, unlike those that underflow. The entries with an
  // explicit length contain a zero byte that a plain literal would be cut at.
  const std::string cases[] = {
      "",
      " ",
      "nul",
      "tru",
      "True",
      "nulll",
      "01",
      "-",
      "-01",
      "1.",
      ".5",
      "+1",
      "1e",
      "1e+",
      "0x10",
      "1_0",
      "NaN",
      "Infinity",
      "-Infinity",
      "1e400",
      "-1e400",
      "1e99999999999999999999",
      "[1,]",
      "[,1]",
      "[1 2]",
      "[",
      "]",
      "{",
      "{\"a\":1,}",
      "{a:1}",
      "{\"a\" 1}",
      "{\"a\":1 \"b\":2}",
      "{\"a\"}",
      "{1:2}",
      "{\"a\":1,\"a\":2}",
      "'a'",
      "/*c*/1",
      "1 // c",
      "\"abc",
      "\"\\",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\u12G4\"",
      "\"\\U0041\"",
      "\"tab\there\"",
      "\"line\nbreak\"",
      std::string("\"nul\0\"", 6),
      std::string("\0", 1),
      std::string("1\0", 2),
      "\"\x80\"",
      "\"\xC0\xAF\"",
      "\"\xC1\xBF\"",
      "\"\xE0\x80\xAF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF0\x80\x80\xAF\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xF5\x80\x80\x80\"",
      "\"\xE2\x82\"",
      "\"\xE2\x82",
      "\"\xFF\"",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\xEF\xBB\xBF{}",
      "[1] x",
      "[1][2]",
      "{}}",
      "1 2",
      "\"a\"\"b\"",
  };
  for (const std::string& in : cases) {
    std::string error;
    EXPECT_FALSE(Json::parse(in, &error)) << '"' << in << '"';
    EXPECT_FALSE(error.empty()) << in;
  }
}

TEST(JsonTest, NestingIsLimited) {
  // Builds `depth` containers around a 0, so a depth of 2 gives [[0]] for arrays.
  auto nested = [](int depth, bool objects) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += objects ? "{\"k\":" : "[";
    s += "0";
    for (int i = 0; i < depth; ++i) s += objects ? "}" : "]";
    return s;
  };
  for (bool objects : {false, true}) {
    // The limit itself is still accepted, and one level more is refused, for arrays and objects
    // alike.
    EXPECT_TRUE(Json::parse(nested(Json::kMaxDepth, objects))) << objects;
    EXPECT_FALSE(Json::parse(nested(Json::kMaxDepth + 1, objects))) << objects;
  }
  // Far too deep: refused without running out of stack.
  EXPECT_FALSE(Json::parse(std::string(1'000'000, '[')));
}

TEST(JsonTest, WritesWhatJsonCannotCarryAsValidJson) {
  const double inf = std::numeric_limits<double>::infinity();
  // JSON has no spelling for NaN or the infinities, so they are written as null. The key holding a
  // zero character needs its explicit length, and it sorts before the other one.
  Value v(Value::Map{{u"a\nb", Value::Array{std::nan(""), inf, -inf}}, {Text(u"\0", 1), "\x7F"}});
  EXPECT_EQ(Json::serialise(v), "{\"\\u0000\":\"\x7F\",\"a\\nb\":[null,null,null]}");
}

// Random trees of awkward values must come back exactly as they were written.
Value randomValue(std::mt19937& rng, int depth) {
  // Quotes, backslashes, control characters and both surrogate halves. Drawn at random, the halves
  // turn up alone, reversed or as a proper pair.
  static const char16_t units[] = {u'a', u'"',   u'\\',  u'/',   0,      0x1F,  0x7F,
                                   0xE9, 0x2028, 0xD83D, 0xDE00, 0xFFFF, 0xFEFF};
  // Below depth 3 only the first four kinds are drawn, which are scalars, so the recursion ends.
  int kind = std::uniform_int_distribution<int>(0, depth > 3 ? 3 : 5)(rng);
  switch (kind) {
    case 0:
      return Value();
    case 1:
      return Value(rng() % 2 == 0);
    case 2: {
      switch (rng() % 4) {
        case 0:
          return Value(static_cast<int>(rng() % 2001) - 1000);
        case 1:
          return Value(std::uniform_real_distribution<double>(-1e6, 1e6)(rng));
        case 2:
          // The exponent runs from -1074 to 1023 and the factor stays below 2, so the results
          // reach from the smallest denormal to near the largest double without becoming infinite.
          return Value(std::ldexp(1.0 + (rng() % 1000) / 1000.0, static_cast<int>(rng() % 2098) - 1074));
        default:
          // Whole multiples, from 0 to 99, of the smallest positive double.
          return Value(std::numeric_limits<double>::denorm_min() * (rng() % 100));
      }
    }
    case 3: {
      Text t;
      for (int n = rng() % 8; n > 0; --n) t.push_back(units[rng() % std::size(units)]);
      return Value(t);
    }
    case 4: {
      Value::Array a;
      for (int n = rng() % 5; n > 0; --n) a.push_back(randomValue(rng, depth + 1));
      return Value(std::move(a));
    }
    default: {
      Value::Map m;
      // Depth 4 restricts the key draw to scalars. A key drawn twice overwrites its earlier entry,
      // so the map may end up smaller than n.
      for (int n = rng() % 5; n > 0; --n) m[randomValue(rng, 4).asText(u"k")] = randomValue(rng, depth + 1);
      return Value(std::move(m));
    }
  }
}

TEST(JsonTest, RandomTreesSurviveARoundTrip) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 2000; ++i) {
    Value v = randomValue(rng, 0);
    std::string json = Json::serialise(v);
    std::string error;
    std::optional<Value> back = Json::parse(json, &error);
    ASSERT_TRUE(back) << json << ": " << error;
    EXPECT_EQ(*back, v) << json;
  }
}

// Random bytes, cut documents and damaged documents: the parser must answer without crashing, and
// whatever it accepts must write out to JSON that reads back the same.
TEST(JsonTest, SurvivesRandomAndDamagedInput) {
  const std::string doc =
      R"({"state":[1,-2.5e-3,"t\u00e9\ud83d\ude00",[true,false,null],{"k":[[]],"\\":"\""}],"n":12345678})";
  std::mt19937 rng(7);
  std::vector<std::string> inputs;
  // Every prefix is tried, from the empty text to the whole document.
  for (size_t n = 0; n <= doc.size(); ++n) inputs.push_back(doc.substr(0, n));
  for (int i = 0; i < 3000; ++i) {
    std::string damaged = doc;
    // One to three positions are overwritten with random bytes, which may fall inside an escape or
    // a number.
    for (int k = 1 + rng() % 3; k > 0; --k) damaged[rng() % damaged.size()] = static_cast<char>(rng());
    inputs.push_back(damaged);
    std::string noise(rng() % 40, '\0');
    static constexpr char kPieces[] = "{}[]\",:\\u0123456789.eE+-truefalsn \xC3\xA9\xED\xA0\x80";
    // Subtracting 1 leaves out the literal's terminating zero. Drawing from JSON's own characters
    // gets the noise further into the parser than purely random bytes would.
    for (char& c : noise) c = kPieces[rng() % (sizeof kPieces - 1)];
    inputs.push_back(noise);
  }
  for (const std::string& in : inputs) {
    std::optional<Value> v = Json::parse(in);
    // A refusal is a valid answer here; only accepted values have to survive the second pass.
    if (!v) continue;
    std::optional<Value> again = Json::parse(Json::serialise(*v));
    ASSERT_TRUE(again) << in;
    EXPECT_EQ(*again, *v) << in;
  }
}

}  // namespace
}  // namespace storage
