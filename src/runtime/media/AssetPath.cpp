/*
 * Holds the process-wide asset folder and turns the game's path names into relative paths by text
 * alone, without touching the file system. Both path functions answer nullopt for a name they
 * reject.
 */
#include "runtime/media/AssetPath.h"

#include <vector>

#include "BuildConfig.h"

namespace media {
namespace {

std::filesystem::path& dirSlot() {
  static std::filesystem::path dir = buildconfig::assetDir;
  return dir;
}

}  // namespace

const std::filesystem::path& assetDir() { return dirSlot(); }

void setAssetDir(std::filesystem::path dir) { dirSlot() = std::move(dir); }

std::optional<std::string> normaliseAssetPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  // Reads one part per round; the last part sets pos to size + 1, which ends the loop.
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    // Drops the part before it: "a/../b" gives "b", while "a/../../b" finds nothing left to drop
    // and is rejected.
    if (part == "..") {
      if (parts.empty()) return std::nullopt;  // would leave the asset folder
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  std::string out;
  for (std::string_view part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

std::optional<std::string> librarySoundPath(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  return "sound/library/" + std::string(name) + ".mp3";
}

}  // namespace media
