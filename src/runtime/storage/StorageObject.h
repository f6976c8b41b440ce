// StorageObject: one named local storage object — a map of values kept in one JSON file of the data
// folder (see `Storage`). The game reads and writes `data()` freely (it keeps its value under the
// key "state") and calls `flush()` to write it out.
//
// A flush writes a temporary file next to the real one, syncs it to the disk, renames it over the
// real one and syncs the folder, so a crash or a killed process at any moment leaves either the old
// or the new content on disk, never a mix or an empty file.
//
// The file is read on the first look-up of the run. A missing file reads as an empty map. A file
// that cannot be read, is not valid JSON or does not hold a map at the top is renamed aside to
// "NAME.json.corrupt-<unix time>" (with "-1", "-2", ... when that name is taken) so its bytes are
// kept, and the object starts empty. Whatever a file holds, nothing crashes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/storage/Value.h"

namespace storage {

class StorageObject {
 public:
  // The object of that name; the same object for the same name within a run.
  static std::shared_ptr<StorageObject> getLocal(const std::string& name);

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

  // The stored map. It must stay a map for `flush` to write it.
  Value& data() { return data_; }
  const Value& data() const { return data_; }

  // Writes the data now. False when it could not be written (the old file is then left as it was)
  // or when the data is not a map; never throws.
  bool flush();
  // Empties the data and deletes the file.
  void clear();
  // Moves the stored file aside to "NAME.json.corrupt-<unix time>" (its bytes are kept; an earlier
  // one is never replaced), says so in one line on standard error with `reason` (e.g. "holds no
  // volume pair"), and empties the data, as for a file that cannot be read. For a reader that finds
  // valid JSON of a shape it cannot use. When the rename fails the file stays where it is and every
  // later flush tries again first, so it is never written over; false then. True when nothing is in
  // the way any more (also when there was no file).
  bool setAside(const std::string& reason);

  StorageObject(const StorageObject&) = delete;
  StorageObject& operator=(const StorageObject&) = delete;

 private:
  friend class Storage;
  StorageObject(std::string name, std::filesystem::path file);

  void load();
  // Renames the file aside; false when that failed and the file is still in the way.
  bool moveAside();
  void removeLeftovers() const;
  bool writeFile(const std::string& bytes) const;

  std::string name_;
  std::filesystem::path file_;
  Value data_{Value::Map()};
  // Why the file must be set aside before anything is written; empty when it need not be. Set
  // while a file that could not be used could not be renamed aside yet.
  std::string asideReason_;
};

}  // namespace storage
