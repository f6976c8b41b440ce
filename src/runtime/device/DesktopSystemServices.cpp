/*
 * Checks a link and hands it to a launcher, which by default starts a child process and returns
 * without waiting for it. openURL asks isOpenableUrl first, so a refused link never reaches the
 * launcher. The pids of started children stay in one list shared by the whole process; it has no
 * lock, so spawnDetached must run on one thread at a time.
 */
#include "runtime/device/DesktopSystemServices.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace device {
namespace {

constexpr std::size_t kMaxUrlBytes = 8192;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Children started and not yet reaped: xdg-open may run for as long as the browser does, and the
// game must never wait for it.
std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

// Waits on the listed pids alone, so other children of the process keep their exit status for
// whoever waits on them. waitpid answers 0 for a child still running, which stays listed.
void reapEndedChildren() {
  auto& pids = children();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) {
                              int status = 0;
                              return ::waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
                            }),
             pids.end());
}

}  // namespace

DesktopSystemServices::DesktopSystemServices(Launcher launcher) : launcher_(std::move(launcher)) {
  if (!launcher_) launcher_ = spawnDetached;
}

bool DesktopSystemServices::openURL(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  return launcher_({"xdg-open", url});
}

bool DesktopSystemServices::isOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlBytes) return false;
  std::size_t rest;
  if (startsWithNoCase(url, "http://")) rest = 7;
  else if (startsWithNoCase(url, "https://")) rest = 8;
  else return false;
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  // Compared as unsigned, because a UTF-8 byte such as 0xC3 is negative in a signed char and would
  // pass for a control character.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool DesktopSystemServices::spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  reapEndedChildren();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // A started program inherits blocked and ignored signals, so the mask is emptied and these three
  // go back to their default action.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The mask and defaults set above count only with their flags here. The new session keeps a
  // Ctrl-C in the game's terminal from reaching the child.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  children().push_back(pid);
  return true;
}

}  // namespace device
