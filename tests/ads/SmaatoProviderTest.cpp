// The banner view's own rhythm on virtual time over a scripted transport: when it asks, what it
// sends where, which pictures it shows, which beacons it fires, what a tap opens, and that nothing
// runs once it is disposed or when no ad network is configured.
#include "ads/SmaatoProvider.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ads/BannerPicture.h"
#include "runtime/device/Services.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/TestPng.h"

namespace {

// The part of the query that adverts, beacons and click targets share. The user agent from
// `config` appears percent-encoded, its space as %20 and its brackets as %28 and %29, while the
// slash stays as it is.
const char* kQuery =
    "adspace=12345678&pub=123456789&client=somaapi-400&format=IMG&response=XML&dimension=xlarge&formatstrict=true"
    "&device=Test%20UA/1.0%20%28x%29&beacon=true";

class SmaatoProviderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    device::Services::setSystem(system);
    // Every advert request is answered with advert number n, its picture and two beacons.
    transport->setResponder([this](const net::HttpRequest& r) -> std::optional<net::HttpResult> {
      if (r.url.starts_with("https://ads.test/oapi/reqAd.jsp?")) {
        // No value leaves the request open, which lets a test look at a request in flight.
        if (!answerAds) return std::nullopt;
        // Counted up before use, so the first advert is number 1. The number runs through its
        // picture, target and beacon addresses, so a fired beacon or an opened page tells which
        // advert it came from.
        const std::string n = std::to_string(++replies);
        return FakeHttpTransport::reply(
            "<response><status>success</status><ads><ad type=\"IMG\"><link>https://img.test/" + n +
            ".png</link><action target=\"https://go.test/" + n + "?src=ad\"/><beacons><beacon>https://b.test/" + n +
            "/a</beacon><beacon>https://b.test/" + n + "/b?x=1</beacon></beacons></ad></ads></response>");
      }
      if (r.url.starts_with("https://img.test/"))
        return FakeHttpTransport::reply(testPng(320, pictureHeight, 0xff3366aa));
      return FakeHttpTransport::reply("");
    });
  }
  void TearDown() override {
    // The view goes before the services and the clock are reset. The user agent and country code
    // are static and would otherwise carry over to the next test.
    view.reset();
    device::Services::reset();
    SmaatoProvider::myUserAgent.clear();
    SmaatoProvider::countryCode = u"non";
    Scheduler::instance().reset();
  }
  void build(SmaatoProvider::Config config) {
    // The value for pub comes before the one for adspace, the other way round than in kQuery.
    view = std::make_shared<SmaatoProvider>(http, std::move(config), 123456789, 12345678, "site");
  }
  void advance(double ms) { Scheduler::instance().advance(ms); }
  std::vector<std::string> started(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& u : transport->urls())
      if (u.starts_with(prefix)) out.push_back(u);
    return out;
  }
  void click() {
    Event e("click");
    view->dispatchEvent(e);
  }

  std::shared_ptr<device::RecordingSystemServices> system = std::make_shared<device::RecordingSystemServices>();
  // http owns the transport; this pointer only lets the tests script and read it. It must be
  // declared before http, which takes it over while the members are initialised in order.
  FakeHttpTransport* transport = new FakeHttpTransport;
  net::HttpService http{std::unique_ptr<FakeHttpTransport>(transport)};
  SmaatoProvider::Config config{"https://ads.test/", {}, "Test UA/1.0 (x)"};
  std::shared_ptr<SmaatoProvider> view;
  bool answerAds = true;
  int replies = 0;
  int pictureHeight = 50;
};

TEST_F(SmaatoProviderViewTest, TheFirstRequestLeavesAtTheFirstTickWithTheQuery) {
  build(config);
  advance(SmaatoProvider::kFirstTickMs - 1);
  EXPECT_TRUE(transport->started().empty());
  // Set before the tick so the request stays unanswered; a reply would add a picture request to
  // the list below.
  answerAds = false;
  advance(1);
  EXPECT_EQ(transport->urls(),
            std::vector<std::string>{std::string("https://ads.test/oapi/reqAd.jsp?") + kQuery + "&ownid=none"});
  EXPECT_EQ(view->publicQuery(), kQuery);
}

// Each advert stays about 25 s with a short gap; a reply whose picture is dropped as stale never
// fires its beacons; nothing but the advert request carries the device id.
TEST_F(SmaatoProviderViewTest, RhythmShowsFreshPicturesAndFiresOnlyTheirBeacons) {
  build(config);
  advance(SmaatoProvider::kFirstTickMs + 100);
  ASSERT_TRUE(view->shownPicture());
  EXPECT_EQ(view->shownPicture()->bitmapData()->width(), 640);
  EXPECT_EQ(view->shownPicture()->bitmapData()->height(), 100);
  EXPECT_EQ(replies, 2);  // the shown advert's and the next one's
  // Ends 50 ms short of kShownTickMs after the first tick (100 - 150); the 100 ms that follow go
  // 50 ms past it.
  advance(SmaatoProvider::kShownTickMs - 150);
  ASSERT_TRUE(view->shownPicture());
  advance(100);  // the next tick: the second picture is stale, the third comes in and shows
  ASSERT_TRUE(view->shownPicture());
  EXPECT_EQ(replies, 4);
  // Advert 2 was stale and advert 4 is only held ready, so neither has beacons here. The query
  // joins with ? where the beacon has none, and with & after x=1.
  EXPECT_EQ(started("https://b.test/"),
            (std::vector<std::string>{
                std::string("https://b.test/1/a?") + kQuery, std::string("https://b.test/1/b?x=1&") + kQuery,
                std::string("https://b.test/3/a?") + kQuery, std::string("https://b.test/3/b?x=1&") + kQuery}));
  // Comparing the two conditions checks both directions: an advert request must have ownid and any
  // other address must not.
  for (const std::string& u : transport->urls())
    EXPECT_EQ(u.find("ownid") != std::string::npos, u.starts_with("https://ads.test/")) << u;
  click();
  EXPECT_EQ(system->urls(), std::vector<std::string>{std::string("https://go.test/3?src=ad&") + kQuery});
}

TEST_F(SmaatoProviderViewTest, ATapBeforeAnyAdvertAndAPictureTooTallOpenNothing) {
  pictureHeight = BannerPicture::kMaxHeight + 1;
  build(config);
  click();
  advance(SmaatoProvider::kFirstTickMs + 30000);
  EXPECT_FALSE(view->shownPicture());
  // Adverts did come in and the view asked again, so the empty lists below are due to the refused
  // pictures and not to silence.
  EXPECT_GE(replies, 2);
  EXPECT_TRUE(started("https://b.test/").empty());
  click();
  EXPECT_TRUE(system->urls().empty());
}

TEST_F(SmaatoProviderViewTest, DisposingStopsEveryTimerAndRequest) {
  answerAds = false;
  build(config);
  advance(SmaatoProvider::kFirstTickMs);
  ASSERT_EQ(transport->openCount(), 1u);
  view->dispose();
  EXPECT_EQ(transport->openCount(), 0u);
  advance(200000);
  EXPECT_EQ(transport->started().size(), 1u);
  // Infinity means that no timer at all is left, not just none that sends.
  EXPECT_EQ(Scheduler::instance().nextDue(), std::numeric_limits<double>::infinity());
}

TEST_F(SmaatoProviderViewTest, WithoutEndpointsNothingIsEverSent) {
  // Two forms of a missing endpoint: a default config, and an empty address beside a user agent.
  // The transport outlives both views, so the check at the end covers both.
  build({});
  advance(200000);
  build({"", {}, "Test UA"});
  advance(200000);
  EXPECT_TRUE(transport->started().empty());
  EXPECT_FALSE(view->shownPicture());
}

// A JPEG of `width` × `height` in one colour (0xRRGGBBAA), written by gdk-pixbuf.
std::string testJpeg(int width, int height, guint32 rgba) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  gdk_pixbuf_fill(pixbuf, rgba);
  gchar* buffer = nullptr;
  gsize size = 0;
  std::string out;
  // The first null is the unused error slot and the last one ends the list of option pairs. If
  // saving fails, the result stays an empty string.
  if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr))
    out.assign(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return out;
}

TEST(BannerPictureTest, PngJpegAndGifUpToTheBannerHeight) {
  // The limits apply to the source picture, while 640 by 100 is the size of the result. A height
  // at the limit passes and one pixel more fails, as does one pixel too many in width.
  EXPECT_TRUE(BannerPicture::decode(testPng(300, BannerPicture::kMaxHeight, 0xff00ff00), 640, 100));
  EXPECT_FALSE(BannerPicture::decode(testPng(300, BannerPicture::kMaxHeight + 1, 0xff00ff00), 640, 100));
  EXPECT_FALSE(BannerPicture::decode(testPng(BannerPicture::kMaxWidth + 1, 10, 0xff00ff00), 640, 100));
  EXPECT_TRUE(BannerPicture::decode(testJpeg(200, BannerPicture::kMaxHeight, 0x336699ff), 640, 100));
  EXPECT_FALSE(BannerPicture::decode(testJpeg(200, BannerPicture::kMaxHeight + 1, 0x336699ff), 640, 100));
  const std::string png = testPng(64, 32, 0xff0000ff);
  EXPECT_FALSE(BannerPicture::decode(png.substr(0, png.size() / 2), 640, 100));
  EXPECT_FALSE(BannerPicture::decode("GIF89a....", 640, 100));
  EXPECT_FALSE(BannerPicture::decode("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>", 640, 100));
  auto good = BannerPicture::decode(png, 720, 89);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width(), 720);
  EXPECT_EQ(good->height(), 89);
  EXPECT_EQ(good->getPixel32(5, 5), 0xff0000ffu);
  // A one-pixel red GIF.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
      "D\x01\x00;",
      35);
  // The length is passed with the bytes because the zeros among them would end a plain C string,
  // and the D starts its own literal so that it is not read as a hex digit of the escape before
  // it. The single pixel is stretched over the whole banner, so the middle is red too.
  auto red = BannerPicture::decode(gif, 640, 100);
  ASSERT_TRUE(red);
  EXPECT_EQ(red->getPixel32(320, 50), 0xffff0000u);
}

}  // namespace
