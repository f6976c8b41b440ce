// LocaleInfo: the user's language and country as the system locale names them
// ("de_DE.UTF-8" → "de", "DE"). The C and POSIX locales, an unset locale and anything that does
// not look like a locale name count as English with no known country.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace device {

class LocaleInfo {
 public:
  using Getenv = std::function<const char*(const char*)>;

  // Parses "language[_TERRITORY][.codeset][@modifier]" (a "-" also separates the territory).
  static LocaleInfo parse(std::string_view locale);
  // The first set one of LC_ALL, LC_MESSAGES and LANG, as the C library chooses the message
  // language.
  static LocaleInfo fromEnvironment(const Getenv& getenv);
  static LocaleInfo fromEnvironment();

  std::string language = "en";  // two or three lower-case letters
  std::string territory;        // two upper-case letters, or empty when unknown
};

}  // namespace device
