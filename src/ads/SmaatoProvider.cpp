/*
 * Runs the banner's loop: a display tick shows the picture that is waiting, asks for the next
 * advert and sets the next tick. The reply passes through handleReply and pictureLoaded, which
 * leaves a decoded picture in waiting_ for displayTick to put on the view. A picture that arrives
 * while the strip is blank is shown at once. buildQuery keeps the two query strings these steps
 * read, and dispose ends the loop for good.
 */
#include "ads/SmaatoProvider.h"

#include "BuildConfig.h"
#include "ads/AdReply.h"
#include "ads/BannerPicture.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/device/Services.h"
#include "runtime/net/UrlCoding.h"
#include "runtime/time/Scheduler.h"

Text SmaatoProvider::countryCode = u"non";
std::string SmaatoProvider::myUserAgent;
std::string SmaatoProvider::anzADS;

SmaatoProvider::Config SmaatoProvider::Config::fromBuild() {
  return {buildconfig::adServerUrl, InternetIPProvider::Config::fromBuild(), buildconfig::userAgent};
}

SmaatoProvider::SmaatoProvider(double pubID, double adID, std::string siteID, bool isIPAD, double refreshFrequency)
    : SmaatoProvider(net::HttpService::current(), Config::fromBuild(), pubID, adID, std::move(siteID), isIPAD,
                     refreshFrequency) {}

SmaatoProvider::SmaatoProvider(net::HttpService& http, Config config, double pubID, double adID, std::string siteID,
                               bool isIPAD, double refreshFrequency)
    : _refreshFrequency(refreshFrequency * 1000),
      http_(http),
      config_(std::move(config)),
      pubID_(static_cast<long long>(pubID)),
      adID_(static_cast<long long>(adID)),
      siteID_(std::move(siteID)),
      isIPAD_(isIPAD),
      width_(isIPAD ? 720 : 640),
      height_(isIPAD ? 89 : 100) {
  uuid_ = text::toUtf8(MyAD::uuid());
  countryCode = MyAD::countryCode();
  // Must come before buildQuery, which copies this static into the query.
  myUserAgent = escapeDevice(config_.userAgent);
  ip_ = std::make_unique<InternetIPProvider>(http_, config_.ipPages);
  buildQuery();
  newIP_ = ip_->subscribe("newIP", [this](Event&) { buildQuery(); });
  on("click", [this](Event&) { clicked(); });
  refresh_ = std::make_unique<Timer>(kQueryRefreshMs);
  tick_ = std::make_unique<Timer>(kFirstTickMs, 1);
  timerListeners_.push_back(refresh_->subscribe("timer", [this](Event&) { buildQuery(); }));
  timerListeners_.push_back(tick_->subscribe("timer", [this](Event&) { displayTick(); }));
  refresh_->start();
  tick_->start();
}

SmaatoProvider::~SmaatoProvider() { dispose(); }

void SmaatoProvider::dispose() {
  disposed_ = true;
  // Listeners go before the timers and the look-up they listen to. The destructor runs all this
  // again after an explicit dispose, so each step must cope with emptied members.
  timerListeners_.clear();
  tick_.reset();
  refresh_.reset();
  newIP_.reset();
  ip_.reset();
  adRequest_.reset();
  pictureRequest_.reset();
  beaconRequests_.clear();
  if (shown_) removeChild(shown_);
  shown_.reset();
  waiting_.reset();
  displayed_.reset();
}

std::string SmaatoProvider::escapeDevice(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      std::string_view("@-_.*+/").find(char(c)) != std::string_view::npos;
    if (keep) {
      out += char(c);
    } else {
      out += '%';
      // c is unsigned, so both halves index 0..15; a space, 0x20, becomes "%20".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void SmaatoProvider::buildQuery() {
  // The ids are whole numbers, so to_string adds no decimals. The device text is already escaped
  // and goes in as it is.
  publicQuery_ = "adspace=" + std::to_string(adID_) + "&pub=" + std::to_string(pubID_) +
                 "&client=somaapi-400&format=IMG&response=XML&dimension=" + (isIPAD_ ? "Leader" : "xlarge") +
                 "&formatstrict=true&device=" + (myUserAgent.empty() ? "null" : myUserAgent) + "&beacon=true";
  query_ = publicQuery_ + "&ownid=" + net::UrlCoding::escape(uuid_);
}

void SmaatoProvider::requestSmaatoAd() {
  if (disposed_ || myUserAgent.empty() || config_.adServerBase.empty()) return;
  adRequest_ = http_.get(config_.adServerBase + kRequestPath + "?" + query_,
                         [this](const net::HttpResult& r) { handleReply(r); });
}

void SmaatoProvider::handleReply(const net::HttpResult& result) {
  if (!result.ok()) return;
  std::optional<AdReply> reply = AdReply::parse(result.body);
  if (!reply) return;
  anzADS = reply->type;
  Advert advert;
  advert.target = reply->target;
  for (const std::string& b : reply->beacons) advert.beacons.push_back(AdReply::withQuery(b, publicQuery_));
  // The older waiting advert is given up before the new picture has loaded. If that picture fails,
  // the next tick finds nothing and blanks the strip.
  waiting_.reset();
  pictureRequest_ = http_.get(
      AdReply::withQuery(reply->link, publicQuery_),
      [this, advert = std::move(advert)](const net::HttpResult& r) mutable { pictureLoaded(r, std::move(advert)); });
}

void SmaatoProvider::pictureLoaded(const net::HttpResult& result, Advert advert) {
  if (!result.ok()) return;
  advert.picture = BannerPicture::decode(result.body, width_, height_);
  if (!advert.picture) return;
  advert.loadedAt = Scheduler::instance().now();
  waiting_ = std::make_shared<Advert>(std::move(advert));
  if (!shown_) displayTick();
}

void SmaatoProvider::displayTick() {
  if (disposed_) return;
  // pictureLoaded can call this while a tick is still pending, so the timer is reset first.
  tick_->reset();
  double next = kShownTickMs;
  // Age counts from the end of loading. With 25 s between ticks, a picture loaded 5 s after one is
  // 20 s old at the next and is shown; one loaded after 1 s is 24 s old and is dropped.
  if (waiting_ && Scheduler::instance().now() - waiting_->loadedAt > kStaleMs) waiting_.reset();
  if (shown_) removeChild(shown_);
  shown_.reset();
  displayed_.reset();
  if (waiting_) {
    shown_ = make<Bitmap>(waiting_->picture, true);
    addChild(shown_);
    displayed_ = waiting_;
    clickUrl_ = waiting_->target;
    everDisplayed_ = true;
    sendBeacons(*waiting_);
  } else {
    next = kEmptyTickMs;
  }
  // Runs on a blank strip too: the first tick, at 20 s, has nothing to show, calls this and sets
  // the next tick 10 s later.
  requestSmaatoAd();
  startTick(next);
}

void SmaatoProvider::startTick(double delayMs) {
  if (!tick_) return;
  tick_->reset();
  tick_->setDelay(delayMs);
  tick_->start();
}

void SmaatoProvider::sendBeacons(Advert& advert) {
  if (advert.beaconsSent) return;
  advert.beaconsSent = true;
  // Lets go of the previous advert's requests. The new ones are kept as members because a request
  // is dropped with its handle; their replies are ignored.
  beaconRequests_.clear();
  for (const std::string& url : advert.beacons)
    beaconRequests_.push_back(http_.get(url, [](const net::HttpResult&) {}));
}

void SmaatoProvider::clicked() {
  // clickUrl_ outlives its advert, so shown_ is checked to ignore taps on a blank strip.
  if (disposed_ || !everDisplayed_ || !shown_ || clickUrl_.empty()) return;
  const std::string url = AdReply::withQuery(clickUrl_, publicQuery_);
  if (AdReply::webUrl(url)) device::Services::system().openURL(url);
}
