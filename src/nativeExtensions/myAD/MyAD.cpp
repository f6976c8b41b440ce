/*
 * Getters pass a function name through ask to one context that all of them share; constructing an
 * instance opens it, so that comes before the first query.
 */
#include "nativeExtensions/myAD/MyAD.h"

#include "runtime/device/Services.h"

std::shared_ptr<device::ExtensionContext> MyAD::extContext;

MyAD::MyAD(const Text&) {
  // A context still null after this is tried again by the next instance.
  if (!extContext) extContext = device::createExtensionContext(kExtensionId, kContextType);
}

Text MyAD::ask(const char* function) {
  if (!extContext) return u"none";
  device::ExtensionValue v = extContext->call(function);
  if (const Text* t = std::get_if<Text>(&v)) return *t;
  return Text();
}

Text MyAD::languageCode() { return ask("getLanguageCode"); }
Text MyAD::countryCode() { return ask("getCountryCode"); }
Text MyAD::ip() { return ask("getIP"); }
Text MyAD::uuid() { return ask("getUUID"); }
Text MyAD::userAgent() { return ask("getUserAgent"); }
