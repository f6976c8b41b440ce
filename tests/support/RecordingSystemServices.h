// RecordingSystemServices: system services for tests. Links are written down instead of opened
// (openURL answers as the test set it), and the other requests are counted.
#pragma once

#include <string>
#include <vector>

#include "runtime/device/SystemServices.h"

namespace device {

class RecordingSystemServices : public SystemServices {
 public:
  bool openURL(const std::string& url) override {
    urls_.push_back(url);
    return opens_;
  }
  void requestGarbageCollection() override { ++garbageCollections_; }
  void setAmbientAudioMode() override { ++ambientAudioModes_; }
  void excludeStorageFromBackup() override { ++backupExclusions_; }

  void setOpens(bool opens) { opens_ = opens; }
  const std::vector<std::string>& urls() const { return urls_; }
  int garbageCollections() const { return garbageCollections_; }
  int ambientAudioModes() const { return ambientAudioModes_; }
  int backupExclusions() const { return backupExclusions_; }

 private:
  bool opens_ = true;
  std::vector<std::string> urls_;
  int garbageCollections_ = 0;
  int ambientAudioModes_ = 0;
  int backupExclusions_ = 0;
};

}  // namespace device
