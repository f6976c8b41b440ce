/*
 * All calls go into one list, so a test can check the order across interstitials and rewarded
 * videos. Caching or showing an advert does not change the two ready flags; only their setters do.
 */
#include "tests/support/RecordingAdNetwork.h"

namespace device {

void RecordingAdNetwork::init(const std::string& appId, const std::string& signature) {
  // Joined without a space: init("a", "b") is kept as "init(a,b)".
  record("init", appId + "," + signature);
}
void RecordingAdNetwork::cacheInterstitial(const std::string& location) { record("cacheInterstitial", location); }
bool RecordingAdNetwork::hasInterstitial(const std::string& location) {
  // The question is recorded too, so an expected list of calls must include it.
  record("hasInterstitial", location);
  return interstitialReady_;
}
void RecordingAdNetwork::showInterstitial(const std::string& location) { record("showInterstitial", location); }
void RecordingAdNetwork::cacheRewardedVideo(const std::string& location) { record("cacheRewardedVideo", location); }
bool RecordingAdNetwork::hasRewardedVideo(const std::string& location) {
  record("hasRewardedVideo", location);
  return rewardedVideoReady_;
}
void RecordingAdNetwork::showRewardedVideo(const std::string& location) { record("showRewardedVideo", location); }

}  // namespace device
