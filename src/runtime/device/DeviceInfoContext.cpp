#include "runtime/device/DeviceInfoContext.h"

#include <sys/utsname.h>

#include "runtime/device/DeviceId.h"

namespace device {

DeviceInfoContext::DeviceInfoContext(LocaleInfo locale, std::filesystem::path idFile, std::string userAgent)
    : locale_(std::move(locale)), idFile_(std::move(idFile)), userAgent_(std::move(userAgent)) {}

ExtensionValue DeviceInfoContext::call(const std::string& function) {
  if (function == "getLanguageCode") return text::fromUtf8(locale_.language);
  if (function == "getCountryCode") return text::fromUtf8(locale_.territory);
  // The address is only ever shown to an ad server the game does not use. Finding the machine's
  // public address would mean asking a server on the internet; a local interface address would
  // tell nothing and could change. The loopback address is always true of this device.
  if (function == "getIP") return Text(u"127.0.0.1");
  if (function == "getUUID") {
    if (!uuid_) uuid_ = DeviceId::loadOrCreate(idFile_);
    return text::fromUtf8(*uuid_);
  }
  if (function == "getUserAgent") return text::fromUtf8(userAgent_);
  return std::monostate();
}

std::string DeviceInfoContext::makeUserAgent(const std::string& appName, const std::string& appVersion) {
  std::string system = "Unknown";
  utsname u{};
  if (::uname(&u) == 0) system = std::string(u.sysname) + " " + u.machine;
  return appName + "/" + appVersion + " (" + system + ")";
}

}  // namespace device
