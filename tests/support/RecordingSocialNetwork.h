// RecordingSocialNetwork: a social network for tests. It answers isSupported() as the test set
// it and writes down the pages it was asked to show, as "facebook(ID)" and "twitter(HANDLE)".
#pragma once

#include <string>
#include <vector>

#include "runtime/device/SocialNetwork.h"

namespace device {

class RecordingSocialNetwork : public SocialNetwork {
 public:
  explicit RecordingSocialNetwork(bool supported = true) : supported_(supported) {}

  bool isSupported() override { return supported_; }
  bool presentFacebookPage(const std::string& pageId) override {
    presented_.push_back("facebook(" + pageId + ")");
    return supported_;
  }
  bool presentTwitterProfile(const std::string& handle) override {
    presented_.push_back("twitter(" + handle + ")");
    return supported_;
  }

  void setSupported(bool supported) { supported_ = supported; }
  const std::vector<std::string>& presented() const { return presented_; }

 private:
  bool supported_;
  std::vector<std::string> presented_;
};

}  // namespace device
