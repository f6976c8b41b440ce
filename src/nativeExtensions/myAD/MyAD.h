// MyAD: the bridge to the app's own device-information extension, which reports the device's
// language, country, an IP address, a UUID and a user-agent text. Everything is static; the one
// instance only opens the extension context. Without the extension every getter answers "none".
#pragma once

#include <memory>

#include "runtime/device/ExtensionContext.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/text/Text.h"

class MyAD : public EventDispatcher {
 public:
  static constexpr const char* kExtensionId = "com.quilnex.MyAD";
  static constexpr const char* kContextType = "main";

  // Opens the context the first time; the argument is not used.
  explicit MyAD(const Text& adID = Text());

  static std::shared_ptr<device::ExtensionContext> extContext;

  // Each read asks the extension again. An answer that is not a text reads as the empty text,
  // so later code never meets a missing value.
  static Text languageCode();
  static Text countryCode();
  static Text ip();
  static Text uuid();
  static Text userAgent();

 private:
  static Text ask(const char* function);
};
