// DesktopAdNetwork: the desktop has no advert network. It accepts every call and never has an
// advert to show.
#pragma once

#include "runtime/device/AdNetwork.h"

namespace device {

class DesktopAdNetwork : public AdNetwork {
 public:
  void init(const std::string&, const std::string&) override {}
  void cacheInterstitial(const std::string&) override {}
  bool hasInterstitial(const std::string&) override { return false; }
  void showInterstitial(const std::string&) override {}
  void cacheRewardedVideo(const std::string&) override {}
  bool hasRewardedVideo(const std::string&) override { return false; }
  void showRewardedVideo(const std::string&) override {}
};

}  // namespace device
