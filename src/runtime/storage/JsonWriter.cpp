/*
 * Appends a value to the caller's string as compact JSON. writeValue chooses by type and calls
 * itself for the members of arrays and maps, while map keys and text values share writeText, so
 * both are escaped alike.
 */
#include "runtime/storage/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace storage {
namespace {

void appendEscape(std::string& out, char16_t unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

const char* shortEscape(char16_t c) {
  switch (c) {
    case u'"':
      return "\\\"";
    case u'\\':
      return "\\\\";
    case u'\b':
      return "\\b";
    case u'\f':
      return "\\f";
    case u'\n':
      return "\\n";
    case u'\r':
      return "\\r";
    case u'\t':
      return "\\t";
    default:
      return nullptr;
  }
}

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void writeText(std::string& out, std::u16string_view t) {
  out.push_back('"');
  // Runs of units that need no escape go to UTF-8 in one piece.
  size_t run = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    char16_t c = t[i];
    // Must come before the lone test below: D83D followed by DE00 stays in the run, while D83D at
    // the end of the text falls through and is escaped.
    if (isHigh(c) && i + 1 < t.size() && isLow(t[i + 1])) {
      ++i;  // a whole pair: UTF-8 can carry it
      continue;
    }
    const char* escape = shortEscape(c);
    bool lone = isHigh(c) || isLow(c);  // a lone surrogate has no UTF-8 form
    if (!escape && !lone && c >= 0x20) continue;
    // Flushes the pending run before the escape to keep the order. For a"b this writes a, then \",
    // and run moves to 2, so b is written after the loop.
    out += text::toUtf8(t.substr(run, i - run));
    if (escape) {
      out += escape;
    } else {
      appendEscape(out, c);
    }
    run = i + 1;
  }
  out += text::toUtf8(t.substr(run));
  out.push_back('"');
}

void writeValue(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
      out += "null";
      return;
    case Value::Type::Bool:
      out += v.asBool() ? "true" : "false";
      return;
    case Value::Type::Number: {
      double d = v.asNumber();
      // to_chars would write "inf" or "nan", which are not JSON.
      if (!std::isfinite(d)) {
        out += "null";
        return;
      }
      // The shortest exact form of a double takes at most 24 characters. to_chars adds no
      // terminator, so end marks the length.
      char buf[32];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
      out.append(buf, ec == std::errc() ? end : buf);
      return;
    }
    case Value::Type::Text:
      writeText(out, v.asText());
      return;
    case Value::Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const Value& e : v.asArray()) {
        if (!first) out.push_back(',');
        first = false;
        writeValue(out, e);
      }
      out.push_back(']');
      return;
    }
    case Value::Type::Map: {
      out.push_back('{');
      bool first = true;
      // Entries come out in the map's own iteration order; nothing is sorted here.
      for (const auto& [key, e] : v.asMap()) {
        if (!first) out.push_back(',');
        first = false;
        writeText(out, key);
        out.push_back(':');
        writeValue(out, e);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

void JsonWriter::write(std::string& out, const Value& value) { writeValue(out, value); }

}  // namespace storage
