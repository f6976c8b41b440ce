// ExtensionHost: the native extensions a platform offers, opened by extension id and context
// type. The desktop offers its own device-information extension; tests install a fake.
#pragma once

#include <memory>
#include <string>

#include "runtime/device/ExtensionContext.h"

namespace device {

class ExtensionHost {
 public:
  virtual ~ExtensionHost() = default;
  // nullptr when no extension has this id or it offers no context of this type.
  virtual std::shared_ptr<ExtensionContext> createContext(const std::string& id, const std::string& type) = 0;
};

}  // namespace device
