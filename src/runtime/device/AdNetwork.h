// AdNetwork: the calls the game makes to an advert network: start it with the app's identifier
// and signature, then per location (a place in the game, such as its end) fetch an interstitial
// advert or a rewarded video ahead of time, ask whether one is ready, and show it.
#pragma once

#include <string>

namespace device {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void init(const std::string& appId, const std::string& signature) = 0;
  virtual void cacheInterstitial(const std::string& location) = 0;
  virtual bool hasInterstitial(const std::string& location) = 0;
  virtual void showInterstitial(const std::string& location) = 0;
  virtual void cacheRewardedVideo(const std::string& location) = 0;
  virtual bool hasRewardedVideo(const std::string& location) = 0;
  virtual void showRewardedVideo(const std::string& location) = 0;
};

}  // namespace device
