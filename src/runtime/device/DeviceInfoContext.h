// DeviceInfoContext: the desktop's device-information extension. It answers the device's
// language and country from the system locale, an IP address, the device's kept random id and a
// user-agent text naming the game and the system. Every answer is a text; a function it does not
// have answers nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/device/ExtensionContext.h"
#include "runtime/device/LocaleInfo.h"

namespace device {

class DeviceInfoContext : public ExtensionContext {
 public:
  static constexpr const char* kExtensionId = "com.quilnex.MyAD";
  static constexpr const char* kContextType = "main";

  // `idFile` is where the device id is kept; `userAgent` the text "getUserAgent" answers.
  DeviceInfoContext(LocaleInfo locale, std::filesystem::path idFile, std::string userAgent);

  ExtensionValue call(const std::string& function) override;

  // "Name/Version (System Machine)", e.g. "Vexilune/0.1 (Linux x86_64)", from uname().
  static std::string makeUserAgent(const std::string& appName, const std::string& appVersion);

 private:
  LocaleInfo locale_;
  std::filesystem::path idFile_;
  std::string userAgent_;
  std::optional<std::string> uuid_;  // read or made on the first ask
};

}  // namespace device
