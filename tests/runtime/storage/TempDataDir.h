// TempDataDir: a fresh data folder for one test, made under the system's temporary folder, handed to
// `storage::Storage` and removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "runtime/storage/Storage.h"

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexilune-storage-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    storage::Storage::setDataDir(path_);
  }
  ~TempDataDir() {
    storage::Storage::setDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The names of the entries of the folder.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

  void write(const std::string& leaf, const std::string& bytes) const {
    std::ofstream(path_ / leaf, std::ios::binary) << bytes;
  }
  std::string read(const std::string& leaf) const {
    std::ifstream in(path_ / leaf, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};
