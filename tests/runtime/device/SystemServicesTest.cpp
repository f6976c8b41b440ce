/*
 * Checks the desktop services without opening a real browser. The link cases hand
 * DesktopSystemServices a launcher function that records its arguments, while the social pages
 * find a recording system service through Services. That registration must come before the first
 * page is presented and is reset at the end, because Services is shared by the whole process. The
 * spawn cases alone go to the operating system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/device/DesktopSocialNetwork.h"
#include "runtime/device/DesktopSystemServices.h"
#include "runtime/device/Services.h"
#include "tests/support/RecordingSystemServices.h"

using namespace device;

TEST(DesktopSystemServices, OpensOnlyWebLinksAndNeverThroughAShell) {
  std::vector<std::vector<std::string>> launched;
  // The launcher gets an argument list, not a command line, so the whole URL can be checked as one
  // argument.
  DesktopSystemServices system([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/p?a=1;b=$(id)&c=`id`|x", true},  // shell characters are just characters
      {"HTTP://example.org", true},
      {"http://[::1]:8080/x", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"https://example.org/\x7f", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/" + std::string(9000, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    launched.clear();
    EXPECT_EQ(system.openURL(c.url), c.opens) << c.url;
    if (c.opens) EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    else EXPECT_TRUE(launched.empty()) << c.url;
  }

  // The URL is a valid one, so false can only come from the launcher's own result.
  DesktopSystemServices failing([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(failing.openURL("https://example.org"));
}

TEST(DesktopSystemServices, SpawnReportsWhetherTheProgramStarted) {
  EXPECT_TRUE(DesktopSystemServices::spawnDetached({"true"}));
  EXPECT_FALSE(DesktopSystemServices::spawnDetached({"vexilune-no-such-program"}));
  // An empty list names no program, so it reports failure like an unknown one.
  EXPECT_FALSE(DesktopSystemServices::spawnDetached({}));
}

TEST(DesktopSocialNetwork, OpensTheBuildsPagesInTheBrowser) {
  auto system = std::make_shared<RecordingSystemServices>();
  Services::setSystem(system);

  DesktopSocialNetwork none("", "");
  EXPECT_FALSE(none.isSupported());
  EXPECT_FALSE(none.presentFacebookPage("123"));

  DesktopSocialNetwork social("123", "@maker");
  EXPECT_TRUE(social.isSupported());
  EXPECT_TRUE(social.presentFacebookPage("123"));
  EXPECT_TRUE(social.presentTwitterProfile("@maker"));
  EXPECT_FALSE(social.presentTwitterProfile(""));
  EXPECT_TRUE(social.presentFacebookPage("a b/../?x"));
  // Three URLs for four calls, since the empty profile opens nothing. The @ is dropped, and a
  // slash inside an id becomes %2F, which keeps "a b/../?x" one path segment.
  EXPECT_EQ(system->urls(), (std::vector<std::string>{"https://www.facebook.com/123", "https://twitter.com/maker",
                                                      "https://www.facebook.com/a%20b%2F..%2F%3Fx"}));
  Services::reset();
}
