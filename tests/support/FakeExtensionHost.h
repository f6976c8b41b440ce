// FakeExtensionHost: native extensions made up by a test. A test registers an extension by id
// and context type with the answers it wants (fixed ones, or a function that answers each call),
// and then counts the contexts opened and the calls made. A context stays usable after its host
// is gone (the game keeps its context for the life of the app).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/device/ExtensionHost.h"

namespace device {

class FakeExtensionHost : public ExtensionHost {
 public:
  using Handler = std::function<ExtensionValue(const std::string& function)>;

  // The extension answers each call with `handler(function)`.
  void add(const std::string& id, const std::string& type, Handler handler);
  // The extension answers `answers[function]`, and nothing for any other function.
  void add(const std::string& id, const std::string& type, std::map<std::string, ExtensionValue> answers);

  std::shared_ptr<ExtensionContext> createContext(const std::string& id, const std::string& type) override;

  int contextsCreated() const { return contexts_; }
  // Calls of `function`, over every context of every extension.
  int calls(const std::string& function) const;
  int totalCalls() const;

 private:
  class Context;
  using Counts = std::map<std::string, int>;

  std::map<std::pair<std::string, std::string>, Handler> extensions_;
  std::shared_ptr<Counts> calls_ = std::make_shared<Counts>();
  int contexts_ = 0;
};

}  // namespace device
