// SystemServices: what the game asks of the system around it: open a web link, give back
// memory, let its sounds mix with other audio (ambient mode), and keep its stored data out of
// device backups.
#pragma once

#include <string>

namespace device {

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // True when the link was handed to the system's browser.
  virtual bool openURL(const std::string& url) = 0;
  virtual void requestGarbageCollection() = 0;
  virtual void setAmbientAudioMode() = 0;
  virtual void excludeStorageFromBackup() = 0;
};

}  // namespace device
