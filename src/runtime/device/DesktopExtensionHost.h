// DesktopExtensionHost: the native extensions of the desktop build. It offers one, the
// device-information extension, whose id is kept in the user's data folder.
#pragma once

#include <filesystem>
#include <functional>

#include "runtime/device/ExtensionHost.h"

namespace device {

class DesktopExtensionHost : public ExtensionHost {
 public:
  using DataDir = std::function<std::filesystem::path()>;

  // `dataDir` names the folder of the device id; by default the local storage's data folder.
  explicit DesktopExtensionHost(DataDir dataDir = {});

  std::shared_ptr<ExtensionContext> createContext(const std::string& id, const std::string& type) override;

  static constexpr const char* kIdFileName = "device-id";

 private:
  DataDir dataDir_;
};

}  // namespace device
