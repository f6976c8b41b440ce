// The public-IP look-up: what counts as an address in each page's reply, the order of the pages,
// and one "newIP" per look-up.
#include "ads/InternetIPProvider.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/time/Scheduler.h"
#include "tests/support/FakeHttpTransport.h"

namespace {

class InternetIPProviderTest : public ::testing::Test {
 protected:
  // The scheduler is one instance shared by the tests, so it is reset on both sides to keep work
  // queued by one test out of the next.
  void SetUp() override { Scheduler::instance().reset(); }
  void TearDown() override { Scheduler::instance().reset(); }
  void settle() {
    for (int i = 0; i < 5; ++i) Scheduler::instance().advance(Scheduler::kFrameMs);
  }

  // http owns the transport; this bare pointer lets the tests steer it. It must stay declared
  // before http, which is built from it.
  FakeHttpTransport* transport = new FakeHttpTransport;
  net::HttpService http{std::unique_ptr<FakeHttpTransport>(transport)};
  InternetIPProvider::Config pages{"https://one.test/", "https://two.test/"};
};

TEST_F(InternetIPProviderTest, AddressesPickedOutOfEachPage) {
  struct Case {
    std::size_t page;
    const char* reply;
    const char* address;
  } cases[] = {
      {0, "<td>ExtIP</td><td class=x>203.0.113.7</td>", "203.0.113.7"},
      {0, "<b>ExtIP:</b><span>10.1.2.3<", "10.1.2.3"},
      {0, "ExtIP\n<td>203.0.113.7</td>", ""},  // the match would cross a line break
      {0, "ExtIP <td>.</td>", ""},             // a lone dot is no address
      {0, "ExtIP <td>999.1.1.1</td>", ""},     // not a dotted IPv4 address
      {0, "ExtIP <td>1.2.3</td>", ""},         // too few parts
      {0, "<html>no address here</html>", ""},
      {1, "<input name=\"IP\" value=\"198.51.100.4\">", "198.51.100.4"},
      {1, "<input name=\"IP\" value=\"198.51.100.4.5\">", ""},
      {1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(InternetIPProvider::pickAddress(c.page, c.reply), c.address);
  }
  // A line far longer than any page has is skipped rather than matched.
  const std::string huge = "ExtIP <td>" + std::string(300000, 'x') + ">1.2.3.4<";
  // Skipping goes line by line: the address at the end of the long line is ignored, but one on the
  // next line is still found.
  EXPECT_EQ(InternetIPProvider::pickAddress(0, huge), "");
  EXPECT_EQ(InternetIPProvider::pickAddress(0, huge + "\nExtIP <td>10.0.0.1</td>"), "10.0.0.1");
  for (const char* good : {"0.0.0.0", "255.255.255.255", "192.168.1.10"})
    EXPECT_TRUE(InternetIPProvider::validIPv4(good));
  for (const char* bad : {"", ".", "1.2.3.4.", "1..3.4", "256.1.1.1", "1.2.3.4 ", "0001.1.1.1", "a.b.c.d"})
    EXPECT_FALSE(InternetIPProvider::validIPv4(bad)) << bad;
}

// The constructor starts the look-up itself. Page one answers but holds no address, which counts
// as a failure and leads to page two without an event of its own.
TEST_F(InternetIPProviderTest, AFailedFirstPageThenASecondGivesOneNewIP) {
  transport->setResponder([](const net::HttpRequest& r) -> std::optional<net::HttpResult> {
    if (r.url.starts_with("https://one.test/")) return FakeHttpTransport::reply("<td>ExtIP</td><td>nothing</td>");
    return FakeHttpTransport::reply("<x name=\"IP\" value=\"198.51.100.4\">");
  });
  InternetIPProvider look(http, pages);
  int events = 0;
  auto sub = look.subscribe("newIP", [&](Event&) { ++events; });
  settle();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(look.ip(), "198.51.100.4");
  EXPECT_EQ(look.theIP(), "198.51.100.4");
  EXPECT_EQ(transport->urls(), (std::vector<std::string>{"https://one.test/ip/my-ip-address.aspx/",
                                                         "https://two.test/tools/ip-address-lookup.asp"}));
}

TEST_F(InternetIPProviderTest, BothPagesFailingEndsEmptyAndANewLookUpLeavesTheOldUnheard) {
  // Returning nullopt leaves each request open until complete() answers it by index: 0 is the
  // constructor's, 1 the new look-up's first page, and 2 its second page, asked after 1 fails.
  transport->setResponder([](const net::HttpRequest&) -> std::optional<net::HttpResult> { return std::nullopt; });
  InternetIPProvider look(http, pages);
  int events = 0;
  auto sub = look.subscribe("newIP", [&](Event&) { ++events; });
  look.getInternetIP();  // abandons the first request
  // This late answer holds a good address, yet it belongs to the abandoned look-up, so no event
  // may come of it.
  transport->complete(0, FakeHttpTransport::reply("ExtIP <td>203.0.113.7</td>"));
  settle();
  EXPECT_EQ(events, 0);
  transport->complete(1, FakeHttpTransport::failure());
  settle();
  transport->complete(2, FakeHttpTransport::failure(net::HttpResult::Failure::TimedOut));
  settle();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(look.ip(), "");
  EXPECT_EQ(look.theIP(), "");
}

TEST_F(InternetIPProviderTest, NoPagesConfiguredSendsNothing) {
  InternetIPProvider look(http, {});
  look.getInternetIP();
  settle();
  EXPECT_TRUE(transport->started().empty());
  EXPECT_EQ(look.ip(), "");
  // Only the second page configured: it alone is asked.
  InternetIPProvider second(http, {"", "https://two.test/"});
  // Both providers use the same transport, so the single URL also confirms that the first one sent
  // nothing.
  EXPECT_EQ(transport->urls(), std::vector<std::string>{"https://two.test/tools/ip-address-lookup.asp"});
}

}  // namespace
