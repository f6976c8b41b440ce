// DesktopSystemServices: the desktop's system services. A link opens in the user's browser
// through xdg-open, started directly with an argument vector (never through a shell), and only
// for http:// and https:// links without control characters or spaces. The desktop has no
// garbage collector, no audio session and no device backup, so the other requests have nothing
// to do; the ambient-mode request is counted so tests can see it was made.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/SystemServices.h"

namespace device {

class DesktopSystemServices : public SystemServices {
 public:
  // Starts a program from its argument vector (argv[0] is looked up on PATH); true when it
  // started. Tests pass one that only records.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit DesktopSystemServices(Launcher launcher = {});

  bool openURL(const std::string& url) override;
  void requestGarbageCollection() override {}
  void setAmbientAudioMode() override { ++ambientAudioModeCalls_; }
  void excludeStorageFromBackup() override {}

  int ambientAudioModeCalls() const { return ambientAudioModeCalls_; }

  // An http:// or https:// link (scheme in any case) with a host part, at most 8 KiB, holding no
  // control character or space.
  static bool isOpenableUrl(std::string_view url);
  // Starts the program without waiting for it, in a session of its own, with stdin from
  // /dev/null. Children that have ended are reaped on later calls.
  static bool spawnDetached(const std::vector<std::string>& argv);

 private:
  Launcher launcher_;
  int ambientAudioModeCalls_ = 0;
};

}  // namespace device
