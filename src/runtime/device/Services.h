// Services: the one place the game reaches the device's services through: native extensions,
// adverts, social pages and the system. By default each is the desktop's own; tests put fakes in
// their place and reset() puts the desktop's back.
//
// The free functions below are the native-extension bridge the game calls:
// createExtensionContext() opens a context of the installed extensions, unless extensions were
// switched off (the command line's --no-device-extension), when it answers nullptr for every id.
#pragma once

#include <memory>
#include <string>

#include "runtime/device/AdNetwork.h"
#include "runtime/device/ExtensionHost.h"
#include "runtime/device/SocialNetwork.h"
#include "runtime/device/SystemServices.h"

namespace device {

class Services {
 public:
  static ExtensionHost& extensions();
  static AdNetwork& ads();
  static SocialNetwork& social();
  static SystemServices& system();

  // nullptr puts the desktop's service back.
  static void setExtensions(std::shared_ptr<ExtensionHost> host);
  static void setAds(std::shared_ptr<AdNetwork> ads);
  static void setSocial(std::shared_ptr<SocialNetwork> social);
  static void setSystem(std::shared_ptr<SystemServices> system);

  // The desktop's services again, with extensions switched on.
  static void reset();
};

std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& id, const std::string& type);
void setExtensionsEnabled(bool enabled);
bool extensionsEnabled();

}  // namespace device
