// ExtensionContext: an open context of a native extension, through which the game calls the
// extension's named functions. An extension answers whatever it answers (nothing, a boolean, a
// number or a text); the caller decides what it accepts.
#pragma once

#include <string>
#include <variant>

#include "runtime/text/Text.h"

namespace device {

using ExtensionValue = std::variant<std::monostate, bool, double, Text>;

class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;
  // Calls `function` with no arguments. A function the extension does not have answers nothing.
  virtual ExtensionValue call(const std::string& function) = 0;
};

}  // namespace device
