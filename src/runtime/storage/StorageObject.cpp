#include "runtime/storage/StorageObject.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// Stored objects are small; anything larger than this is not one of ours.
constexpr off_t kMaxFileSize = 64 << 20;
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempRandom = 6;  // the XXXXXX of mkostemp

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

// Makes a rename or removal in `dir` durable.
bool syncFolder(const fs::path& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  close(fd);
  return ok;
}

// The whole file, or a short description of why it could not be read.
const char* readAll(const fs::path& file, std::string& bytes, bool& missing) {
  missing = false;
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
  } else if (st.st_size > kMaxFileSize) {
    problem = "is too large";
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
      if (got == bytes.size()) bytes.resize(got + 4096);  // the file may have grown
      ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = "cannot be read";
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
      if (got > static_cast<size_t>(kMaxFileSize)) {
        problem = "is too large";
        break;
      }
    }
    bytes.resize(got);
  }
  close(fd);
  return problem;
}

}  // namespace

std::shared_ptr<StorageObject> StorageObject::getLocal(const std::string& name) { return Storage::object(name); }

StorageObject::StorageObject(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
  try {
    load();
  } catch (...) {  // out of memory while reading: start empty, but never write over the file
    data_ = Value(Value::Map());
    asideReason_ = "could not be read";
  }
}

void StorageObject::load() {
  removeLeftovers();
  std::string bytes;
  bool missing;
  const char* problem = readAll(file_, bytes, missing);
  if (missing) return;
  std::string error;
  if (!problem) {
    std::optional<Value> parsed = Json::parse(bytes, &error);
    if (!parsed) {
      problem = "is not valid JSON";
    } else if (!parsed->isMap()) {
      problem = "does not hold a map";
    } else {
      data_ = std::move(*parsed);
      return;
    }
  }
  if (!error.empty()) error = " (" + error + ")";
  setAside(problem + error);
}

bool StorageObject::setAside(const std::string& reason) {
  data_ = Value(Value::Map());
  try {
    asideReason_ = reason.empty() ? "is set aside" : reason;
    return moveAside();
  } catch (...) {  // out of memory: keep the file from being written over
    if (asideReason_.empty()) asideReason_ = "could not be used";
    return false;
  }
}

bool StorageObject::moveAside() {
  const fs::path dir = file_.parent_path();
  const std::string base = file_.filename().string() + ".corrupt-" + std::to_string(std::time(nullptr));
  for (int n = 0; n < 1000; ++n) {
    const fs::path target = dir / (n == 0 ? base : base + "-" + std::to_string(n));
    int r = renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    int err = errno;
    if (r != 0 && (err == EINVAL || err == ENOSYS)) {
      // This file system cannot refuse to replace a file: look first.
      struct stat st;
      if (lstat(target.c_str(), &st) == 0) continue;
      r = rename(file_.c_str(), target.c_str());
      err = errno;
    }
    if (r == 0) {
      syncFolder(dir);
      std::fprintf(stderr, "storage: %s %s; kept as %s\n", file_.c_str(), asideReason_.c_str(),
                   target.filename().c_str());
      asideReason_.clear();
      return true;
    }
    if (err == ENOENT) {  // gone in the meantime: nothing left to keep
      asideReason_.clear();
      return true;
    }
    if (err != EEXIST && err != ENOTEMPTY) break;
  }
  std::fprintf(stderr, "storage: %s %s and cannot be moved aside; it is left untouched\n", file_.c_str(),
               asideReason_.c_str());
  return false;
}

void StorageObject::removeLeftovers() const {
  // Temporary files of flushes that a crash cut short.
  const std::string prefix = file_.filename().string() + std::string(kTempMark);
  std::error_code ec;
  for (auto it = fs::directory_iterator(file_.parent_path(), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (leaf.size() == prefix.size() + kTempRandom && leaf.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool StorageObject::writeFile(const std::string& bytes) const {
  std::string temp = file_.string() + std::string(kTempMark) + std::string(kTempRandom, 'X');
  int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), file_.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  return syncFolder(file_.parent_path());
}

bool StorageObject::flush() {
  try {
    if (!data_.isMap()) return false;
    if (!Storage::makeFolder(file_.parent_path())) return false;
    if (!asideReason_.empty() && !moveAside()) return false;
    std::string bytes = Json::serialise(data_);
    if (bytes.empty()) return false;
    return writeFile(bytes);
  } catch (...) {  // out of memory
    return false;
  }
}

void StorageObject::clear() {
  data_ = Value(Value::Map());
  try {
    // An unreadable file is kept aside rather than deleted: the game never saw what it held.
    if (!asideReason_.empty() && !moveAside()) return;
    if (unlink(file_.c_str()) == 0) syncFolder(file_.parent_path());
  } catch (...) {  // out of memory: the file stays
  }
}

}  // namespace storage
