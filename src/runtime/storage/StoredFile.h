// StoredFile: the file operations every stored file of the data folder goes through, shared by the
// local storage objects and the device id, so that all of them are read, replaced and set aside
// the same careful way.
//
// `replace` writes a unique temporary file next to the real one ("FILE.tmp-XXXXXX", mode 0600),
// syncs it to the disk, renames it over the real one and syncs the folder: a crash or a killed
// process at any moment leaves either the old or the new content, never a mix or an empty file.
// `removeLeftovers` deletes the temporary files of replacements a crash cut short. `read` reads a
// small regular file without ever blocking on a pipe put in its place. `moveAside` renames a file
// that cannot be used to "FILE.corrupt-<unix time>" (with "-1", "-2", ... when that is taken) and
// never replaces an earlier one. None of them throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

class StoredFile {
 public:
  // Why a `replace` failed; `reason` is empty when it did not.
  struct Failure {
    // True when the folder itself takes no new file (read-only, not writable, full), so the same
    // failure holds for every file in it.
    bool folderWide = false;
    std::string reason;
  };

  // Replaces `file` with `bytes` as above; the old file is left as it was on failure.
  static Failure replace(const std::filesystem::path& file, std::string_view bytes) noexcept;
  // Deletes "FILE.tmp-XXXXXX" files left next to `file`.
  static void removeLeftovers(const std::filesystem::path& file) noexcept;
  // The whole file into `bytes`, or a short description of why it could not be read ("is too
  // large" past `limit` bytes, "is not a regular file", ...). `missing` tells a file that is not
  // there, which is no problem to report.
  static const char* read(const std::filesystem::path& file, std::size_t limit, std::string& bytes,
                          bool& missing) noexcept;
  // The name the file was moved to; nullopt when it could not be moved. `gone` is set when there
  // was no file left to move.
  static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, bool& gone) noexcept;
  // Makes a rename or removal in `dir` durable.
  static bool syncFolder(const std::filesystem::path& dir) noexcept;
};

}  // namespace storage
