/*
 * Answers extension calls from handlers registered by id and type, tallying them by function name
 * in one map that the host shares with its contexts.
 */
#include "tests/support/FakeExtensionHost.h"

namespace device {

class FakeExtensionHost::Context : public ExtensionContext {
 public:
  Context(std::shared_ptr<Counts> calls, Handler handler) : calls_(std::move(calls)), handler_(std::move(handler)) {}
  ExtensionValue call(const std::string& function) override {
    // Counted before the handler runs, so a handler that reads the host's counts finds the present
    // call included.
    ++(*calls_)[function];
    return handler_(function);
  }

 private:
  std::shared_ptr<Counts> calls_;
  Handler handler_;
};

void FakeExtensionHost::add(const std::string& id, const std::string& type, Handler handler) {
  // Adding the same id and type again replaces the handler for later contexts; those already open
  // keep their own copy.
  extensions_[{id, type}] = std::move(handler);
}

void FakeExtensionHost::add(const std::string& id, const std::string& type,
                            std::map<std::string, ExtensionValue> answers) {
  add(id, type, [answers = std::move(answers)](const std::string& function) -> ExtensionValue {
    auto it = answers.find(function);
    return it == answers.end() ? ExtensionValue() : it->second;
  });
}

std::shared_ptr<ExtensionContext> FakeExtensionHost::createContext(const std::string& id, const std::string& type) {
  auto it = extensions_.find({id, type});
  // An unregistered pair gives null and leaves the context count unchanged.
  if (it == extensions_.end()) return nullptr;
  ++contexts_;
  return std::make_shared<Context>(calls_, it->second);
}

int FakeExtensionHost::calls(const std::string& function) const {
  // Looked up with find, so asking about a function never called gives 0 without adding an entry.
  auto it = calls_->find(function);
  return it == calls_->end() ? 0 : it->second;
}

int FakeExtensionHost::totalCalls() const {
  int total = 0;
  for (const auto& [function, count] : *calls_) total += count;
  return total;
}

}  // namespace device
