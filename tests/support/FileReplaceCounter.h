// FileReplaceCounter: counts how often a file of a folder is put in place by a rename — the last
// step of every storage flush (temporary file, sync, rename) — by watching the folder with inotify.
// A test reads `count()` between frames to see exactly when a flush happened.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

class FileReplaceCounter {
 public:
  FileReplaceCounter(const std::filesystem::path& folder, std::string fileName)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(fileName)) {
    std::filesystem::create_directories(folder);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~FileReplaceCounter() {
    if (fd_ >= 0) close(fd_);
  }
  FileReplaceCounter(const FileReplaceCounter&) = delete;
  FileReplaceCounter& operator=(const FileReplaceCounter&) = delete;

  bool watching() const { return fd_ >= 0; }
  // Renames onto the file seen so far.
  int count() {
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len > 0 && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  std::string name_;
  int count_ = 0;
};
