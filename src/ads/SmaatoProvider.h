// SmaatoProvider: a banner strip that asks the ad network's XML ad API for an advert at every
// display tick and shows the advert's picture, stretched to the banner, one after another; a tap
// on a shown advert opens its target in the system browser. It works by itself on timers from its
// construction until it is disposed (or destroyed), which stops every timer and drops every
// request. With no ad network configured it never sends anything and shows nothing.
//
// Only http and https URLs of a reply are used (picture, target, beacons); the beacons of a reply
// are fetched with plain GET requests once its picture is shown, never for a picture that is not.
// The device's id goes only on the ad request itself; pictures, beacons and clicks carry the query
// without it. The device description sent is the build's own user-agent text.
//
// The class also holds the device's country code for the score server (`countryCode`): "non"
// until start-up copies the code the device-information bridge reports into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/InternetIPProvider.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/net/HttpService.h"
#include "runtime/text/Text.h"
#include "runtime/time/Timer.h"

class SmaatoProvider : public Sprite {
 public:
  static Text countryCode;
  // The device description, URL-escaped; empty: unknown, and then no advert is asked for.
  static std::string myUserAgent;
  // The `type` of the advert of the last successful reply.
  static std::string anzADS;

  static constexpr double kFirstTickMs = 20000;
  static constexpr double kShownTickMs = 25000;
  static constexpr double kEmptyTickMs = 10000;
  static constexpr double kQueryRefreshMs = 55000;
  static constexpr double kStaleMs = 23000;
  static constexpr const char* kRequestPath = "oapi/reqAd.jsp";

  struct Config {
    std::string adServerBase;  // "https://host/"; empty: no advert is ever asked for
    InternetIPProvider::Config ipPages;
    std::string userAgent;  // plain text; escaped into myUserAgent
    static Config fromBuild();
  };

  // The build's endpoints over the process-wide HTTP service.
  SmaatoProvider(double pubID, double adID, std::string siteID, bool isIPAD = false, double refreshFrequency = 33);
  SmaatoProvider(net::HttpService& http, Config config, double pubID, double adID, std::string siteID,
                 bool isIPAD = false, double refreshFrequency = 33);
  ~SmaatoProvider() override;

  // Sends the advert request with the current query; nothing without a user agent or an ad network.
  void requestSmaatoAd();
  // A second network is never asked.
  void requestSmaatoAd2() {}
  // Stops every timer and request and takes the advert off; the view stays blank and deaf.
  void dispose();

  double _refreshFrequency;

  int bannerWidth() const { return width_; }
  int bannerHeight() const { return height_; }
  // The query of the ad request (with the device id) and the one other URLs carry (without it).
  const std::string& query() const { return query_; }
  const std::string& publicQuery() const { return publicQuery_; }
  // The advert on the view, if any.
  const std::shared_ptr<Bitmap>& shownPicture() const { return shown_; }
  bool everDisplayed() const { return everDisplayed_; }
  const InternetIPProvider* ipProvider() const { return ip_.get(); }

  // Escapes as the ad API expects: letters, digits and "@-_.*+/" stay, every other byte is "%XX".
  static std::string escapeDevice(std::string_view text);

 private:
  // A loaded picture with what came with it in its reply.
  struct Advert {
    std::shared_ptr<BitmapData> picture;
    double loadedAt = 0;
    std::string target;
    std::vector<std::string> beacons;
    bool beaconsSent = false;
  };

  void buildQuery();
  void handleReply(const net::HttpResult& result);
  void pictureLoaded(const net::HttpResult& result, Advert advert);
  void displayTick();
  void startTick(double delayMs);
  void sendBeacons(Advert& advert);
  void clicked();

  net::HttpService& http_;
  Config config_;
  long long pubID_, adID_;
  std::string siteID_;
  bool isIPAD_;
  int width_, height_;
  std::string uuid_;
  std::string query_, publicQuery_;

  std::unique_ptr<InternetIPProvider> ip_;
  Subscription newIP_;
  std::unique_ptr<Timer> tick_, refresh_;
  std::vector<Subscription> timerListeners_;
  net::HttpService::Request adRequest_, pictureRequest_;
  std::vector<net::HttpService::Request> beaconRequests_;

  std::shared_ptr<Advert> waiting_;
  std::shared_ptr<Advert> displayed_;
  std::shared_ptr<Bitmap> shown_;
  std::string clickUrl_;
  bool everDisplayed_ = false;
  bool disposed_ = false;
};
