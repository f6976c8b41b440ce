// Reading the ad network's reply and the URLs taken from it: only web URLs, no DTD, entities never
// expanded, a query added the right way.
#include "ads/AdReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Values go into the XML unescaped, so beacons can carry markup, and an ampersand in a value
// starts an entity reference.
std::string reply(const std::string& link, const std::string& target, const std::string& beacons,
                  const std::string& status = "success") {
  return "<?xml version=\"1.0\"?><response xmlns=\"http://ads.test/ns\"><status>" + status +
         "</status><ads><ad id=\"1\" type=\"IMG\"><link>" + link + "</link><action target=\"" + target +
         "\"/><beacons>" + beacons + "</beacons></ad></ads></response>";
}

TEST(AdReplyTest, AGoodReplyGivesItsPictureTargetAndBeacons) {
  // The spaces around the link and the empty beacon must be gone from the result, while the other
  // two beacons keep their order.
  auto r = AdReply::parse(reply(" https://img.test/a.png ", "https://go.test/x?y=1",
                                "<beacon>https://b.test/1</beacon><beacon></beacon><beacon>http://b.test/2</beacon>"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->link, "https://img.test/a.png");
  EXPECT_EQ(r->target, "https://go.test/x?y=1");
  EXPECT_EQ(r->type, "IMG");
  EXPECT_EQ(r->beacons, (std::vector<std::string>{"https://b.test/1", "http://b.test/2"}));
  // Names match in any namespace.
  auto prefixed = AdReply::parse(
      "<s:response xmlns:s=\"urn:x\"><s:status>success</s:status><s:ads><s:ad><s:link>https://i.test/p</s:link>"
      "</s:ad></s:ads></s:response>");
  // This reply has no type, target or beacons and still parses, so a reply can do without them.
  ASSERT_TRUE(prefixed);
  EXPECT_EQ(prefixed->link, "https://i.test/p");
}

TEST(AdReplyTest, RepliesThatAreNoAdvert) {
  // Among the reasons for getting no result at all are text that does not parse, a status other
  // than success, a picture link with a non-web scheme, and a reply without an ad.
  const std::string cases[] = {
      "",
      "not xml",
      reply("https://img.test/a.png", "", "", "error"),
      reply("javascript:alert(1)", "https://go.test/", ""),
      reply("file:///etc/passwd", "https://go.test/", ""),
      reply("data:image/png;base64,AAAA", "https://go.test/", ""),
      "<response><status>success</status></response>",
      // An external entity and a billion-laughs document: any DTD is refused.
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
          reply("https://img.test/a.png?&x;", "", ""),
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>" +
          reply("https://img.test/&f;", "", ""),
      "<!DOCTYPE r SYSTEM \"https://127.0.0.1:1/dtd\">" + reply("https://img.test/a.png", "", ""),
  };
  for (const std::string& c : cases) EXPECT_FALSE(AdReply::parse(c)) << c;
}

// A bad picture link sinks the whole reply, as the cases above show; a bad target only becomes
// empty, and a bad beacon is dropped while the good one stays.
TEST(AdReplyTest, UnsafeTargetsAndBeaconsAreLeftOut) {
  auto r =
      AdReply::parse(reply("https://img.test/a.png", "javascript:open()",
                           "<beacon>file:///tmp/x</beacon><beacon>data:,x</beacon><beacon>https://b.test/ok</beacon>"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->target, "");
  EXPECT_EQ(r->beacons, std::vector<std::string>{"https://b.test/ok"});
}

TEST(AdReplyTest, WebUrlsAndQueries) {
  // The scheme matches in upper or lower case, and a path is optional.
  for (const char* good : {"https://a.test", "HTTP://a.test/x", "https://a.test:8443/p?q=1#f"})
    EXPECT_TRUE(AdReply::webUrl(good)) << good;
  // Refused here are an empty host, even with a port after it, other schemes, a user name before
  // the host, white space, and an address without a scheme.
  for (const char* bad : {"", "https://", "https:///x", "ftp://a.test/", "javascript:x", "https://u@evil.test/",
                          "https://a.test/a b", "https://a.test/\n", "//a.test/", "https://:80/"})
    EXPECT_FALSE(AdReply::webUrl(bad)) << bad;
  struct Case {
    const char* url;
    const char* out;
  } cases[] = {
      {"https://a.test/p", "https://a.test/p?k=v"},
      {"https://a.test/p?x=1", "https://a.test/p?x=1&k=v"},
      {"https://a.test/p?", "https://a.test/p?k=v"},
      {"https://a.test/p?x=1&", "https://a.test/p?x=1&k=v"},
      {"https://a.test/p#top", "https://a.test/p?k=v#top"},
      {"https://a.test/p?x=1#top", "https://a.test/p?x=1&k=v#top"},
  };
  // The joining mark depends on the URL: a question mark when it has no query, an ampersand after
  // an existing one, and nothing when it already ends in either. A fragment stays last, so p#top
  // becomes p?k=v#top.
  for (const Case& c : cases) EXPECT_EQ(AdReply::withQuery(c.url, "k=v"), c.out);
  // An empty query must not leave a trailing question mark behind.
  EXPECT_EQ(AdReply::withQuery("https://a.test/p", ""), "https://a.test/p");
}

}  // namespace
