// DeviceId: the device's random id, a UUID (version 4) made once and kept in a file, so that
// every run on this machine answers the same one. A file that does not hold a valid id is kept
// aside under another name (never overwritten) and a new id is made; a folder that cannot be
// written to gives an id that lasts for this run only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace device {

class DeviceId {
 public:
  // The id kept in `file`, made and written there first when there is none.
  static std::string loadOrCreate(const std::filesystem::path& file);
  // A fresh random version-4 UUID in lower case: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
  static std::string generate();
  // True for a UUID text in the form generate() writes (either case).
  static bool isValid(std::string_view id);
};

}  // namespace device
