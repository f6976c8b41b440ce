#include "runtime/storage/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempRandom = 6;  // the XXXXXX of mkostemp

// False with errno set when a write failed.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The errors that say the folder takes no new file at all.
bool folderError(int err) { return err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT; }

StoredFile::Failure failure(int err, const char* step) {
  StoredFile::Failure f;
  f.folderWide = folderError(err);
  f.reason = std::string(step) + ": " + std::strerror(err);
  return f;
}

}  // namespace

bool StoredFile::syncFolder(const fs::path& dir) noexcept {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  close(fd);
  return ok;
}

StoredFile::Failure StoredFile::replace(const fs::path& file, std::string_view bytes) noexcept {
  try {
    std::string temp = file.string() + std::string(kTempMark) + std::string(kTempRandom, 'X');
    int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return failure(errno, "cannot make a file there");
    const char* step = nullptr;
    int err = 0;
    if (!writeAll(fd, bytes)) {
      step = "cannot write";
    } else if (fsync(fd) != 0) {
      step = "cannot sync the file";
    }
    if (step) err = errno;
    if (close(fd) != 0 && !step) {
      step = "cannot write";
      err = errno;
    }
    if (!step && rename(temp.c_str(), file.c_str()) != 0) {
      step = "cannot rename the new file into place";
      err = errno;
    }
    if (step) {
      unlink(temp.c_str());
      return failure(err, step);
    }
    if (!syncFolder(file.parent_path())) return failure(errno, "cannot sync the folder");
    return {};
  } catch (...) {  // out of memory
    return {false, "out of memory"};
  }
}

void StoredFile::removeLeftovers(const fs::path& file) noexcept {
  try {
    const std::string prefix = file.filename().string() + std::string(kTempMark);
    std::error_code ec;
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string leaf = it->path().filename().string();
      if (leaf.size() == prefix.size() + kTempRandom && leaf.compare(0, prefix.size(), prefix) == 0) {
        std::error_code ignored;
        fs::remove(it->path(), ignored);
      }
    }
  } catch (...) {  // out of memory: the leftovers stay until the next run
  }
}

const char* StoredFile::read(const fs::path& file, std::size_t limit, std::string& bytes, bool& missing) noexcept {
  missing = false;
  bytes.clear();
  // Non-blocking, so that a pipe put in the file's place cannot hang the game.
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    missing = errno == ENOENT || errno == ENOTDIR;
    return "cannot be opened";
  }
  const char* problem = nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    problem = "is too large";  // decided before a byte is read
  } else {
    try {
      bytes.resize(static_cast<size_t>(st.st_size));
      size_t got = 0;
      for (;;) {
        if (got == bytes.size()) bytes.resize(got + 4096);  // the file may have grown
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          problem = "cannot be read";
          break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got > limit) {
          problem = "is too large";
          break;
        }
      }
      bytes.resize(got);
    } catch (...) {  // out of memory
      problem = "cannot be read";
    }
  }
  close(fd);
  if (problem) bytes.clear();
  return problem;
}

std::optional<fs::path> StoredFile::moveAside(const fs::path& file, bool& gone) noexcept {
  gone = false;
  try {
    const fs::path dir = file.parent_path();
    const std::string base = file.filename().string() + ".corrupt-" + std::to_string(std::time(nullptr));
    for (int n = 0; n < 1000; ++n) {
      const fs::path target = dir / (n == 0 ? base : base + "-" + std::to_string(n));
      int r = renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
      int err = errno;
      if (r != 0 && (err == EINVAL || err == ENOSYS)) {
        // This file system cannot refuse to replace a file: look first.
        struct stat st;
        if (lstat(target.c_str(), &st) == 0) continue;
        r = rename(file.c_str(), target.c_str());
        err = errno;
      }
      if (r == 0) {
        syncFolder(dir);
        return target;
      }
      if (err == ENOENT) {  // gone in the meantime: nothing left to keep
        gone = true;
        return std::nullopt;
      }
      if (err != EEXIST && err != ENOTEMPTY) break;
    }
  } catch (...) {  // out of memory: the file stays where it is
  }
  return std::nullopt;
}

}  // namespace storage
