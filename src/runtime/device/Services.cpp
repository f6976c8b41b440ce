/*
 * Keeps one process-wide registry with a slot for each service and a switch for extensions. A
 * getter fills its slot with the desktop's service when it finds it empty, and the setters replace
 * what is there. The getters return plain references, so fetch a service again after a setter or
 * reset() instead of keeping the old reference.
 */
#include "runtime/device/Services.h"

#include "BuildConfig.h"
#include "runtime/device/DesktopAdNetwork.h"
#include "runtime/device/DesktopExtensionHost.h"
#include "runtime/device/DesktopSocialNetwork.h"
#include "runtime/device/DesktopSystemServices.h"

namespace device {
namespace {

struct Registry {
  std::shared_ptr<ExtensionHost> extensions;
  std::shared_ptr<AdNetwork> ads;
  std::shared_ptr<SocialNetwork> social;
  std::shared_ptr<SystemServices> system;
  bool extensionsEnabled = true;
};

Registry& registry() {
  // Built on first use, so it does not depend on the order in which other files' statics start.
  static Registry r;
  return r;
}

}  // namespace

ExtensionHost& Services::extensions() {
  // A reference to the slot itself, so the service made below stays in the registry.
  auto& s = registry().extensions;
  if (!s) s = std::make_shared<DesktopExtensionHost>();
  return *s;
}

AdNetwork& Services::ads() {
  auto& s = registry().ads;
  if (!s) s = std::make_shared<DesktopAdNetwork>();
  return *s;
}

SocialNetwork& Services::social() {
  auto& s = registry().social;
  if (!s) s = std::make_shared<DesktopSocialNetwork>(buildconfig::facebookPageId, buildconfig::twitterHandle);
  return *s;
}

SystemServices& Services::system() {
  auto& s = registry().system;
  if (!s) s = std::make_shared<DesktopSystemServices>();
  return *s;
}

void Services::setExtensions(std::shared_ptr<ExtensionHost> host) { registry().extensions = std::move(host); }
void Services::setAds(std::shared_ptr<AdNetwork> ads) { registry().ads = std::move(ads); }
void Services::setSocial(std::shared_ptr<SocialNetwork> social) { registry().social = std::move(social); }
void Services::setSystem(std::shared_ptr<SystemServices> system) { registry().system = std::move(system); }

// Empties the slots; new desktop services are made when next asked for.
void Services::reset() { registry() = Registry(); }

std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& id, const std::string& type) {
  // Checked first, so no host is made while extensions are off. Services::extensions() itself
  // ignores the switch.
  if (!registry().extensionsEnabled) return nullptr;
  return Services::extensions().createContext(id, type);
}

void setExtensionsEnabled(bool enabled) { registry().extensionsEnabled = enabled; }

bool extensionsEnabled() { return registry().extensionsEnabled; }

}  // namespace device
