// RecordingAdNetwork: an advert network for tests. It writes down every call in order, as
// "name(argument,...)" texts such as "showInterstitial(Default)", and answers the "has..."
// questions as the test set them.
#pragma once

#include <string>
#include <vector>

#include "runtime/device/AdNetwork.h"

namespace device {

class RecordingAdNetwork : public AdNetwork {
 public:
  void init(const std::string& appId, const std::string& signature) override;
  void cacheInterstitial(const std::string& location) override;
  bool hasInterstitial(const std::string& location) override;
  void showInterstitial(const std::string& location) override;
  void cacheRewardedVideo(const std::string& location) override;
  bool hasRewardedVideo(const std::string& location) override;
  void showRewardedVideo(const std::string& location) override;

  void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void setRewardedVideoReady(bool ready) { rewardedVideoReady_ = ready; }
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  void record(const std::string& name, const std::string& args) { calls_.push_back(name + "(" + args + ")"); }

  bool interstitialReady_ = false;
  bool rewardedVideoReady_ = false;
  std::vector<std::string> calls_;
};

}  // namespace device
