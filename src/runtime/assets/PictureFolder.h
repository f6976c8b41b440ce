// PictureFolder: stand-alone SVG pictures (NAME.svg) looked up by name in a list of folders, the
// first folder that has the name winning — pictures that come from outside the art symbols, such
// as the country flags installed beside the game. Each picture is fitted to a box given by the
// caller and becomes a piece of vector artwork (`SvgFragment`), so it is drawn sharp at whatever
// scale it is shown. A picture is read once while anything still shows it; a missing or
// unreadable file gives none.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/SvgFragment.h"

class PictureFolder {
 public:
  // Folders separated by ':' (as the build settings give them).
  explicit PictureFolder(const std::string& dirs);
  explicit PictureFolder(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {}

  // Whether a readable file of that name is in one of the folders.
  bool has(const std::string& name) const;
  // The picture stretched to fill (0, 0)–(width, height); null when it is missing or unreadable.
  std::shared_ptr<const SvgFragment> picture(const std::string& name, double width, double height);

 private:
  std::filesystem::path find(const std::string& name) const;
  std::vector<std::filesystem::path> dirs_;
  std::map<std::string, std::weak_ptr<const SvgFragment>> cache_;
};
