/*
 * Checks how a locale name is split into a lower-case language and an upper-case territory, and
 * which environment variable supplies that name. Input without a usable language falls back to
 * "en" with no territory.
 */
#include "runtime/device/LocaleInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using device::LocaleInfo;

TEST(LocaleInfo, ParsesLanguageAndTerritory) {
  struct Case {
    const char* locale;
    const char* language;
    const char* territory;
  };
  // A bad language discards the territory as well, as in "_DE", while a bad territory leaves the
  // language, as in "es_419".
  const Case cases[] = {
      {"de_DE.UTF-8", "de", "DE"},
      {"fr_CA", "fr", "CA"},
      {"pt_BR.utf8@euro", "pt", "BR"},
      {"sr_RS@latin", "sr", "RS"},
      {"ast_ES.UTF-8", "ast", "ES"},
      {"DE_de", "de", "DE"},
      {"de-AT", "de", "AT"},
      {"nl", "nl", ""},
      {"es_419", "es", ""},
      {"it_", "it", ""},
      {"C", "en", ""},
      {"C.UTF-8", "en", ""},
      {"POSIX", "en", ""},
      {"", "en", ""},
      {"x", "en", ""},
      {"12_34", "en", ""},
      {"_DE", "en", ""},
      {"dé_DE", "en", ""},
  };
  for (const Case& c : cases) {
    LocaleInfo info = LocaleInfo::parse(c.locale);
    EXPECT_EQ(info.language, c.language) << c.locale;
    EXPECT_EQ(info.territory, c.territory) << c.locale;
  }
}

TEST(LocaleInfo, TakesTheFirstSetOfLcAllLcMessagesAndLang) {
  auto from = [](std::map<std::string, std::string> env) {
    // The map is a parameter of the outer lambda, so the returned pointers stay valid until
    // parsing is done.
    return LocaleInfo::fromEnvironment([&env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  };
  EXPECT_EQ(from({{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}).language, "fr");
  // A variable set to an empty string counts as not set.
  EXPECT_EQ(from({{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}).language, "de");
  EXPECT_EQ(from({{"LANG", "it_IT.UTF-8"}}).territory, "IT");
  LocaleInfo none = from({});
  EXPECT_EQ(none.language, "en");
  EXPECT_EQ(none.territory, "");
}
