#include "runtime/storage/StorageObject.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StoredFile.h"

namespace storage {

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
  StoredFile::removeLeftovers(file_);
  std::string bytes;
  bool missing;
  const char* problem = StoredFile::read(file_, kMaxFileSize, bytes, missing);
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
  } else if (std::strcmp(problem, "is too large") == 0) {
    error = "over " + std::to_string(kMaxFileSize >> 20) + " MiB";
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
  bool gone;
  std::optional<std::filesystem::path> target = StoredFile::moveAside(file_, gone);
  if (target) {
    // Each setting aside is its own event, so it is always told.
    std::fprintf(stderr, "storage: %s %s; kept as %s\n", file_.c_str(), asideReason_.c_str(),
                 target->filename().c_str());
  } else if (!gone) {
    Storage::reportOnce("storage: " + file_.string() + " " + asideReason_ +
                        " and cannot be moved aside; it is left untouched");
    return false;
  }
  asideReason_.clear();
  return true;
}

void StorageObject::reportUnsaved(const std::string& reason, bool folderWide) const {
  const std::string folder = file_.parent_path().string();
  Storage::reportOnce(folderWide ? "storage: cannot save in " + folder + ": " + reason
                                 : "storage: cannot save " + name_ + " in " + folder + ": " + reason);
}

bool StorageObject::flush() {
  try {
    if (!data_.isMap()) {
      reportUnsaved("its data is not a map", false);
      return false;
    }
    std::string why;
    if (!Storage::makeFolder(file_.parent_path(), &why)) {
      reportUnsaved(why, true);
      return false;
    }
    if (!asideReason_.empty() && !moveAside()) return false;
    std::string bytes = Json::serialise(data_);
    if (bytes.empty()) {
      reportUnsaved("out of memory", false);
      return false;
    }
    if (bytes.size() > kMaxFileSize) {
      // A file this large would be set aside at the next start; the one on disk is kept instead.
      reportUnsaved("its data is over " + std::to_string(kMaxFileSize >> 20) + " MiB", false);
      return false;
    }
    StoredFile::Failure failure = StoredFile::replace(file_, bytes);
    if (failure.reason.empty()) return true;
    reportUnsaved(failure.reason, failure.folderWide);
    return false;
  } catch (...) {  // out of memory
    return false;
  }
}

void StorageObject::clear() {
  data_ = Value(Value::Map());
  try {
    // An unreadable file is kept aside rather than deleted: the game never saw what it held.
    if (!asideReason_.empty() && !moveAside()) return;
    if (unlink(file_.c_str()) == 0) {
      StoredFile::syncFolder(file_.parent_path());
    } else if (errno != ENOENT && errno != ENOTDIR) {
      reportUnsaved(std::string("cannot delete its file: ") + std::strerror(errno), false);
    }
  } catch (...) {  // out of memory: the file stays
  }
}

}  // namespace storage
