// The banner view against a local HTTPS server, through libcurl and the loop: a good reply shows
// and rotates its pictures and fires its beacons, and every hostile or broken answer leaves the
// view blank (or on its last advert), the loop running and nothing unsafe requested or opened.
// One test takes a screenshot of the banner showing a served picture.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "ads/SmaatoProvider.h"
#include "runtime/Application.h"
#include "runtime/device/Services.h"
#include "runtime/display/Shape.h"
#include "runtime/net/CurlTransport.h"
#include "runtime/net/HttpService.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/BoardFamilies.h"
#include "tests/support/NetworkPump.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/TestPng.h"

namespace {

class SmaatoProviderEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    device::Services::setSystem(system);
  }
  void TearDown() override {
    view.reset();
    app.reset();
    device::Services::reset();
    SmaatoProvider::myUserAgent.clear();
    SmaatoProvider::countryCode = u"non";
    Scheduler::instance().reset();
  }

  // The reply the advert request gets; "BASE/" stands for the server's own address.
  void serve(std::string xml) {
    std::lock_guard lock(mutex);
    const std::string base = https.baseUrl();
    for (std::size_t at; (at = xml.find("BASE/")) != std::string::npos;) xml.replace(at, 5, base);
    adReply = std::move(xml);
  }
  static std::string advert(const std::string& link, const std::string& target, const std::string& beacons) {
    return "<?xml version=\"1.0\"?><response><status>success</status><ads><ad type=\"IMG\"><link>" + link +
           "</link><action target=\"" + target + "\"/><beacons>" + beacons + "</beacons></ad></ads></response>";
  }
  void build() { view = make<SmaatoProvider>(http, SmaatoProvider::Config{https.baseUrl(), {}, "Test UA"}, 1, 2, "s"); }
  // Runs to the first tick and then until the view shows a picture or `maxMs` of real time passed.
  bool firstTickThenShown(int maxMs) {
    Scheduler::instance().advance(SmaatoProvider::kFirstTickMs);
    return pumpNetworkUntil(
        http, [&] { return view->shownPicture() != nullptr; }, maxMs);
  }
  bool settle() {
    return pumpNetworkUntil(
        http, [&] { return http.pending() == 0; }, 3000);
  }
  std::vector<std::string> served(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : https.targets())
      if (t.starts_with(prefix)) out.push_back(t);
    return out;
  }
  void click() {
    Event e("click");
    view->dispatchEvent(e);
  }

  std::shared_ptr<device::RecordingSystemServices> system = std::make_shared<device::RecordingSystemServices>();
  std::mutex mutex;
  std::string adReply;
  std::atomic<int> pictures{0};
  std::atomic<int> pictureHeight{60};
  std::atomic<bool> stallAds{false};
  std::atomic<bool> hugePicture{false};
  TestHttpsServer https{[this](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/oapi/reqAd.jsp") {
      if (stallAds) https.stall(std::chrono::seconds(3));
      std::lock_guard lock(mutex);
      res.set_content(adReply, "text/xml");
    } else if (req.path == "/pic.png") {
      if (hugePicture) {
        res.set_content(std::string(300 * 1024, 'x'), "image/png");
        return;
      }
      // Pictures cycle through three colours, so a rotation shows.
      static constexpr std::uint32_t kColours[] = {0xff2a6f4e, 0xffc8553d, 0xff3d6fc8};
      res.set_content(testPng(320, pictureHeight, kColours[++pictures % 3]), "image/png");
    } else {
      res.set_content("", "text/plain");
    }
  }};
  net::HttpService http{std::make_unique<net::CurlTransport>(https.caFile()), {1500, 128 * 1024}};
  std::unique_ptr<Application> app;
  std::shared_ptr<SmaatoProvider> view;
};

TEST_F(SmaatoProviderEndToEndTest, AGoodReplyShowsRotatesAndFiresItsBeacons) {
  serve(advert("BASE/pic.png", "BASE/landing?from=ad",
               "<beacon>BASE/beacon/1</beacon><beacon>BASE/beacon/2?k=1</beacon>"));
  build();
  ASSERT_TRUE(firstTickThenShown(3000));
  const std::uint32_t first = view->shownPicture()->bitmapData()->getPixel32(2, 2);
  ASSERT_TRUE(pumpNetworkUntil(
      http, [&] { return served("/beacon/").size() == 2; }, 3000));
  const std::string query = view->publicQuery();
  EXPECT_EQ(served("/beacon/"), (std::vector<std::string>{"/beacon/1?" + query, "/beacon/2?k=1&" + query}));
  ASSERT_TRUE(settle());
  // The next tick finds the second picture stale and asks again; the third picture shows.
  Scheduler::instance().advance(SmaatoProvider::kShownTickMs);
  ASSERT_TRUE(pumpNetworkUntil(
      http, [&] { return view->shownPicture() != nullptr; }, 3000));
  EXPECT_NE(view->shownPicture()->bitmapData()->getPixel32(2, 2), first);
  for (const std::string& t : https.targets())
    EXPECT_EQ(t.find("ownid") != std::string::npos, t.starts_with("/oapi/reqAd.jsp")) << t;
  click();
  EXPECT_EQ(system->urls(), std::vector<std::string>{https.baseUrl() + "landing?from=ad&" + query});
}

// Each answer leaves the game running, shows nothing (or only the safe picture), requests nothing
// it should not and opens nothing.
TEST_F(SmaatoProviderEndToEndTest, HostileAndBrokenAnswersOpenNothingUnsafe) {
  struct Case {
    const char* name;
    std::string xml;
    bool shown;
  } cases[] = {
      {"script picture", advert("javascript:fetch('BASE/leak')", "BASE/landing", ""), false},
      {"file picture", advert("file:///etc/passwd", "BASE/landing", ""), false},
      {"data picture", advert("data:image/png;base64,iVBORw0KGgo=", "BASE/landing", ""), false},
      {"unsafe target and beacons",
       advert("BASE/pic.png", "javascript:alert(1)", "<beacon>file:///etc/hosts</beacon><beacon>data:,x</beacon>"),
       true},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"BASE/leak\">]>" + advert("BASE/pic.png?&x;", "", ""),
       false},
      {"billion laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>" +
           advert("BASE/pic.png", "BASE/&f;", "<beacon>&f;</beacon>"),
       false},
      {"not xml", "<response><status>success", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    system = std::make_shared<device::RecordingSystemServices>();
    device::Services::setSystem(system);
    serve(c.xml);
    build();
    Scheduler::instance().advance(SmaatoProvider::kFirstTickMs);
    ASSERT_TRUE(pumpNetworkUntil(
        http, [&] { return !served("/oapi/").empty() && http.pending() == 0; }, 3000));
    if (c.shown) {
      ASSERT_TRUE(pumpNetworkUntil(
          http, [&] { return view->shownPicture() != nullptr; }, 3000));
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->shownPicture() != nullptr, c.shown);
    click();
    EXPECT_TRUE(system->urls().empty());
    EXPECT_TRUE(served("/leak").empty());
    for (const std::string& t : https.targets()) EXPECT_TRUE(t.starts_with("/oapi/") || t.starts_with("/pic.png")) << t;
    view->dispose();
  }
}

TEST_F(SmaatoProviderEndToEndTest, ATooTallPictureASilentServerAndAnOversizedBodyShowNothing) {
  serve(advert("BASE/pic.png", "BASE/landing", "<beacon>BASE/beacon/1</beacon>"));
  pictureHeight = 121;
  build();
  Scheduler::instance().advance(SmaatoProvider::kFirstTickMs);
  ASSERT_TRUE(pumpNetworkUntil(
      http, [&] { return pictures >= 1 && http.pending() == 0; }, 3000));
  EXPECT_FALSE(view->shownPicture());

  pictureHeight = 60;
  hugePicture = true;
  Scheduler::instance().advance(SmaatoProvider::kEmptyTickMs);
  ASSERT_TRUE(pumpNetworkUntil(
      http, [&] { return served("/pic.png").size() >= 2 && http.pending() == 0; }, 3000));
  EXPECT_FALSE(view->shownPicture());

  // The server takes the request and never answers: the request times out, the view stays blank
  // and goes on ticking; disposing it with a request in flight drops that request.
  hugePicture = false;
  stallAds = true;
  Scheduler::instance().advance(SmaatoProvider::kEmptyTickMs);
  ASSERT_TRUE(pumpNetworkUntil(
      http, [&] { return http.pending() == 0; }, 4000));
  EXPECT_FALSE(view->shownPicture());
  Scheduler::instance().advance(SmaatoProvider::kEmptyTickMs);
  EXPECT_EQ(http.pending(), 1u);
  view->dispose();
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_TRUE(served("/beacon/").empty());
  click();
  EXPECT_TRUE(system->urls().empty());
}

TEST_F(SmaatoProviderEndToEndTest, NoEndpointsNoRequestAtAll) {
  view = make<SmaatoProvider>(http, SmaatoProvider::Config{"", {}, "Test UA"}, 1, 2, "s");
  Scheduler::instance().advance(120000);
  EXPECT_TRUE(https.targets().empty());
  EXPECT_FALSE(view->shownPicture());
}

// The banner strip under a plain header, showing a served picture.
TEST_F(SmaatoProviderEndToEndTest, ScreenshotOfAServedBanner) {
  serve(advert("BASE/pic.png", "BASE/landing", ""));
  app = std::make_unique<Application>(640, 240);
  auto back = make<Shape>();
  back->beginFill(0x2f3b35);
  back->drawRect(0, 0, 640, 240);
  app->stage().addChild(back);
  build();
  view->setY(70);
  app->stage().addChild(view);
  ASSERT_TRUE(firstTickThenShown(3000));
  EXPECT_TRUE(app->writePng((shotsDir() / "banner-ad.png").string()));
}

}  // namespace
