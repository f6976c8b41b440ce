/*
 * Splits a locale name into language and territory, falling back to the defaults of LocaleInfo
 * when the language part does not fit.
 */
#include "runtime/device/LocaleInfo.h"

#include <cstdlib>

namespace device {
namespace {

bool allLetters(std::string_view s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::string recase(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

LocaleInfo LocaleInfo::parse(std::string_view locale) {
  LocaleInfo info;
  // The codeset goes first, or the "-" in "de.UTF-8" would be taken for the territory separator.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::size_t sep = locale.find_first_of("_-");
  std::string_view language = locale.substr(0, sep);
  std::string_view territory = sep == std::string_view::npos ? std::string_view() : locale.substr(sep + 1);
  if (language.size() < 2 || language.size() > 3 || !allLetters(language)) return info;  // C, POSIX, junk
  info.language = recase(language, false);
  // A territory of another shape is dropped but the language stays: "es_419" gives "es" and no
  // territory.
  if (territory.size() == 2 && allLetters(territory)) info.territory = recase(territory, true);
  return info;
}

LocaleInfo LocaleInfo::fromEnvironment(const Getenv& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // The first non-empty variable decides, even if it parses to the defaults: LC_ALL=C hides
    // LANG=de_DE.
    if (value && *value) return parse(value);
  }
  return LocaleInfo();
}

LocaleInfo LocaleInfo::fromEnvironment() {
  return fromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace device
