// InternetIPProvider: finds the device's public IP address by asking two public IP-echo pages in
// turn and picking the address out of the page's text. Only a dotted IPv4 address counts as a
// result; anything else moves on to the next page. Every look-up ends with one "newIP", whether
// it found an address or not. A page whose base URL is empty is never asked. The request in
// flight is dropped with the object, so nothing is heard after it is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/net/HttpService.h"

class InternetIPProvider : public EventDispatcher {
 public:
  // Base URLs ("https://host/") of the two echo services; empty: the service is not asked.
  struct Config {
    std::string page1Base;
    std::string page2Base;
    static Config fromBuild();
  };

  // Starts a look-up at once.
  InternetIPProvider(net::HttpService& http, Config config);
  explicit InternetIPProvider(net::HttpService& http);

  // Starts a new look-up from the first page; the one in flight is no longer heard.
  void getInternetIP();
  // The last result; "" before the first one and after a failed look-up.
  const std::string& ip() const { return ip_; }
  // The last result when longer than 3 characters, else "" (no address).
  std::string theIP() const { return ip_.size() > 3 ? ip_ : std::string(); }
  bool pending() const { return request_.pending(); }

  // The address in the reply of page `index` (0 or 1), or "" when it holds no valid one.
  static std::string pickAddress(std::size_t index, std::string_view reply);
  // Whether `text` is four dot-separated decimal numbers 0..255 (at most three digits each).
  static bool validIPv4(std::string_view text);

 private:
  void tryPage(std::size_t index);
  void finish(std::string address);

  net::HttpService& http_;
  std::vector<std::string> pages_;  // full URLs, in the order they are tried
  std::size_t index_ = 0;
  net::HttpService::Request request_;
  std::string ip_;
};
