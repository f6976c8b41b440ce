/*
 * Creates the one extension context the desktop offers, giving it the environment's locale, the
 * path of the id file and a user agent.
 */
#include "runtime/device/DesktopExtensionHost.h"

#include "runtime/device/DeviceInfoContext.h"
#include "runtime/device/LocaleInfo.h"
#include "runtime/storage/Storage.h"

namespace device {
namespace {

constexpr const char* kAppName = "Vexilune";
constexpr const char* kAppVersion = "0.1";

}  // namespace

DesktopExtensionHost::DesktopExtensionHost(DataDir dataDir) : dataDir_(std::move(dataDir)) {
  // Wrapped in a lambda so that the storage folder is looked up when a context is created, not at
  // construction.
  if (!dataDir_) dataDir_ = [] { return storage::Storage::dataDir(); };
}

std::shared_ptr<ExtensionContext> DesktopExtensionHost::createContext(const std::string& id, const std::string& type) {
  if (id != DeviceInfoContext::kExtensionId || type != DeviceInfoContext::kContextType) return nullptr;
  return std::make_shared<DeviceInfoContext>(LocaleInfo::fromEnvironment(), dataDir_() / kIdFileName,
                                             DeviceInfoContext::makeUserAgent(kAppName, kAppVersion));
}

}  // namespace device
