/*
 * Reads one JSON value by recursive descent over a single cursor, pos_. run() skips a byte-order
 * mark and white space, parseValue picks a reader by the first byte, and arrays and objects call
 * back into parseValue for their members. Each reader returns false on failure after fail() has
 * recorded a message and position; callers pass that false straight up, so the first error is the
 * one reported.
 */
#include "runtime/storage/JsonParser.h"

#include <charconv>
#include <cmath>

#include "runtime/storage/Json.h"

namespace storage {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::optional<Value> run(std::string* error) {
    // The cursor moves past the mark but the view is not cut, so reported byte positions still
    // count from the start of the input.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    Value v;
    skipSpace();
    if (parseValue(v, 0)) {
      skipSpace();
      if (pos_ == s_.size()) return v;
      fail("unexpected bytes after the value");
    }
    if (error) *error = "byte " + std::to_string(errorPos_) + ": " + error_;
    return std::nullopt;
  }

 private:
  // Records the cursor as it stands, so a caller that wants to point at an earlier byte moves pos_
  // back first. The false result lets callers write "return fail(...)".
  bool fail(const char* message) {
    error_ = message;
    errorPos_ = pos_;
    return false;
  }

  bool atEnd() const { return pos_ >= s_.size(); }
  // The 0 at the end matches no token, so callers can compare without a bounds check. A real zero
  // byte looks the same, which is why atEnd() is asked wherever the two need different messages.
  unsigned char peek() const { return atEnd() ? 0 : static_cast<unsigned char>(s_[pos_]); }

  void skipSpace() {
    while (!atEnd()) {
      char c = s_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  // depth counts the containers already open around this value. The outermost array gets 1, so 256
  // nested levels are read and the 257th is refused, which bounds the recursion.
  bool parseValue(Value& out, int depth) {
    if (atEnd()) return fail("unexpected end of input");
    switch (peek()) {
      case '{':
        return parseObject(out, depth + 1);
      case '[':
        return parseArray(out, depth + 1);
      case '"': {
        Text t;
        if (!parseString(t)) return false;
        out = Value(std::move(t));
        return true;
      }
      case 't':
        return parseWord("true", Value(true), out);
      case 'f':
        return parseWord("false", Value(false), out);
      case 'n':
        return parseWord("null", Value(), out);
      default: {
        double d;
        if (!parseNumber(d)) return false;
        out = Value(d);
        return true;
      }
    }
  }

  // Looks only at the word itself. For "truex" the cursor stops on "x", and the caller rejects it
  // as an unexpected byte.
  bool parseWord(std::string_view word, Value v, Value& out) {
    if (s_.substr(pos_, word.size()) != word) return fail("invalid literal");
    pos_ += word.size();
    out = std::move(v);
    return true;
  }

  bool parseArray(Value& out, int depth) {
    if (depth > Json::kMaxDepth) return fail("nesting too deep");
    ++pos_;  // [
    Value::Array items;
    skipSpace();
    if (peek() == ']') {
      ++pos_;
      out = Value(std::move(items));
      return true;
    }
    for (;;) {
      skipSpace();
      // The element is parsed in place; items does not grow until the child is done, so the
      // reference holds. After a comma a value is required: in "[1,]" the "]" reaches parseNumber
      // and fails as an unexpected character.
      items.emplace_back();
      if (!parseValue(items.back(), depth)) return false;
      skipSpace();
      if (atEnd()) return fail("unterminated array");
      char c = s_[pos_++];
      if (c == ']') break;
      if (c != ',') {
        --pos_;
        return fail("expected ',' or ']'");
      }
    }
    out = Value(std::move(items));
    return true;
  }

  bool parseObject(Value& out, int depth) {
    if (depth > Json::kMaxDepth) return fail("nesting too deep");
    ++pos_;  // {
    Value::Map entries;
    skipSpace();
    if (peek() == '}') {
      ++pos_;
      out = Value(std::move(entries));
      return true;
    }
    for (;;) {
      skipSpace();
      if (peek() != '"') return fail(atEnd() ? "unterminated object" : "expected a key");
      size_t keyPos = pos_;
      Text key;
      if (!parseString(key)) return false;
      skipSpace();
      if (peek() != ':') return fail("expected ':'");
      ++pos_;
      skipSpace();
      // The key goes in with a null value before its value is read. A repeat is thus caught early,
      // and the error points at the opening quote of the second key.
      auto [it, added] = entries.emplace(std::move(key), Value());
      if (!added) {
        pos_ = keyPos;
        return fail("duplicate key");
      }
      if (!parseValue(it->second, depth)) return false;
      skipSpace();
      if (atEnd()) return fail("unterminated object");
      char c = s_[pos_++];
      if (c == '}') break;
      if (c != ',') {
        --pos_;
        return fail("expected ',' or '}'");
      }
    }
    out = Value(std::move(entries));
    return true;
  }

  static int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool parseEscape(Text& out) {
    ++pos_;  // backslash
    if (atEnd()) return fail("unterminated string");
    char c = s_[pos_++];
    switch (c) {
      case '"':
        out.push_back(u'"');
        return true;
      case '\\':
        out.push_back(u'\\');
        return true;
      case '/':
        out.push_back(u'/');
        return true;
      case 'b':
        out.push_back(u'\b');
        return true;
      case 'f':
        out.push_back(u'\f');
        return true;
      case 'n':
        out.push_back(u'\n');
        return true;
      case 'r':
        out.push_back(u'\r');
        return true;
      case 't':
        out.push_back(u'\t');
        return true;
      case 'u': {
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
          int h = hexDigit(peek());
          if (h < 0) return fail("invalid \\u escape");
          // Each digit shifts the unit by four bits: "0041" goes 0, 0, 4, 0x41. A bad digit is not
          // consumed, so the error position falls on it.
          unit = static_cast<char16_t>(unit << 4 | h);
          ++pos_;
        }
        // Each escape is one UTF-16 unit, so a pair of escapes makes a surrogate pair by itself.
        out.push_back(unit);
        return true;
      }
      default:
        --pos_;
        return fail("invalid escape");
    }
  }

  // Length of the UTF-8 sequence at `pos_` (its first byte >= 0x80), checked strictly: no
  // overlong forms, no surrogates, nothing above U+10FFFF. 0 when it is invalid.
  size_t utf8Length() const {
    unsigned char b = peek();
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // C0 and C1 are left out because they could only start overlong forms. The narrowed second
    // byte does the rest: E0 needs A0 or more (U+0800 up), ED stops at 9F (U+D7FF), F0 needs 90 or
    // more (U+10000 up), F4 stops at 8F (U+10FFFF).
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return 0;
    }
    // With extra = 2, at least three bytes must remain, counting the first.
    if (s_.size() - pos_ <= extra) return 0;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(s_[pos_ + k]);
      if (k == 1 ? (c < lo || c > hi) : (c & 0xC0) != 0x80) return 0;
    }
    return extra + 1;
  }

  bool parseString(Text& out) {
    ++pos_;  // opening quote
    for (;;) {
      // A run of plain characters, checked here and converted in one piece.
      size_t run = pos_;
      while (!atEnd() && peek() >= 0x20 && peek() != '"' && peek() != '\\') {
        if (peek() < 0x80) {
          ++pos_;
        } else if (size_t n = utf8Length()) {
          pos_ += n;
        } else {
          return fail("invalid UTF-8");
        }
      }
      // The run is added before the byte that ended it is handled, which keeps the order: a, an
      // escape, then b arrive as three pieces. The run may be empty.
      out += text::fromUtf8(s_.substr(run, pos_ - run));
      if (atEnd()) return fail("unterminated string");
      unsigned char c = peek();
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character in string");
      if (!parseEscape(out)) return false;
    }
  }

  size_t skipDigits() {
    size_t start = pos_;
    while (peek() >= '0' && peek() <= '9') ++pos_;
    return pos_ - start;
  }

  // Checks the JSON grammar by hand first, because from_chars alone would take forms JSON forbids,
  // such as "01" or "1.". Only then is the checked span converted.
  bool parseNumber(double& out) {
    size_t start = pos_;
    bool negative = peek() == '-';
    if (negative) ++pos_;
    size_t intStart = pos_;
    size_t intLen = skipDigits();
    if (intLen == 0) return fail(negative ? "invalid number" : "unexpected character");
    if (intLen > 1 && s_[intStart] == '0') {
      pos_ = intStart + 1;
      return fail("leading zero in number");
    }
    size_t fracStart = pos_, fracLen = 0;
    if (peek() == '.') {
      ++pos_;
      fracStart = pos_;
      fracLen = skipDigits();
      if (fracLen == 0) return fail("invalid number");
    }
    long exponent = 0;
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      bool expNegative = peek() == '-';
      if (peek() == '+' || peek() == '-') ++pos_;
      size_t expStart = pos_;
      if (skipDigits() == 0) return fail("invalid number");
      for (size_t i = expStart; i < pos_; ++i) {
        // Growth stops once the value reaches 100000000, so it never passes 999999999 and fits a
        // 32-bit long. Further digits are still consumed.
        if (exponent < 100000000) exponent = exponent * 10 + (s_[i] - '0');
      }
      if (expNegative) exponent = -exponent;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec == std::errc() && ptr == last && std::isfinite(out)) return true;
    if (ec != std::errc::result_out_of_range) {
      pos_ = start;
      return fail("invalid number");
    }
    // Out of range: too small rounds to zero, too large cannot be stored.
    long magnitude = 0;
    bool found = false;
    for (size_t i = 0; i < intLen + fracLen && !found; ++i) {
      char d = i < intLen ? s_[intStart + i] : s_[fracStart + i - intLen];
      if (d != '0') {
        // The power of ten of the first non-zero digit, counted across the integer and fraction
        // digits without the point. "1e400" gives 0 + 400, too large; "0.001e-400" gives 1 - 1 - 3
        // - 400 = -403, too small.
        magnitude = static_cast<long>(intLen) - 1 - static_cast<long>(i) + exponent;
        found = true;
      }
    }
    // A negative number that is too small keeps its sign: "-1e-400" becomes -0.0.
    if (!found || magnitude < 0) {
      out = negative ? -0.0 : 0.0;
      return true;
    }
    pos_ = start;
    return fail("number out of range");
  }

  std::string_view s_;
  size_t pos_ = 0;
  const char* error_ = "";
  size_t errorPos_ = 0;
};

}  // namespace

std::optional<Value> JsonParser::parse(std::string_view utf8, std::string* error) { return Parser(utf8).run(error); }

}  // namespace storage
