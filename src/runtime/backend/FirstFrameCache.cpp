/*
 * Maps a key to one PNG file name and reads or replaces that file. store() clears out frames of
 * other keys before writing, so the folder holds one frame at a time, and load() checks the size
 * again, since the name alone does not prove what the file contains.
 */
#include "runtime/backend/FirstFrameCache.h"

#include <cstdio>
#include <functional>
#include <system_error>

namespace {
constexpr const char* kPrefix = "first-frame-";
}

FirstFrameCache::FirstFrameCache(std::filesystem::path dir, const std::string& key) : dir_(std::move(dir)) {
  char name[64];
  // At most 12 + 16 + 4 = 32 characters with a 64-bit hash, well within the buffer.
  std::snprintf(name, sizeof name, "%s%016zx.png", kPrefix, std::hash<std::string>{}(key));
  file_ = dir_ / name;
}

std::string FirstFrameCache::keyOf(int width, int height, const std::vector<std::filesystem::path>& sources) {
  std::string key = std::to_string(width) + "x" + std::to_string(height);
  for (const auto& p : sources) {
    std::error_code ec;
    auto size = std::filesystem::file_size(p, ec);
    auto time = std::filesystem::last_write_time(p, ec);
    // A file that cannot be examined enters the key as 0, so its later appearance changes the key.
    key += "|" + p.string() + ":" + std::to_string(ec ? 0 : size) + ":" +
           std::to_string(ec ? 0 : time.time_since_epoch().count());
  }
  return key;
}

FirstFrameCache::Surface FirstFrameCache::load(int width, int height) const {
  Surface none;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return none;
  Surface s(cairo_image_surface_create_from_png(file_.c_str()));
  // cairo reports a failed read through the surface's status, not through a null pointer.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s.get()) != width ||
      cairo_image_surface_get_height(s.get()) != height ||
      cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_INVALID)
    return none;
  return s;
}

bool FirstFrameCache::store(cairo_surface_t* frame) const {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // Frames of other keys are of no more use.
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec))
    if (e.path().filename().string().rfind(kPrefix, 0) == 0 && e.path() != file_) std::filesystem::remove(e.path(), ec);
  // Written aside and moved in, so a start never reads half a file.
  auto part = file_;
  // The name keeps the prefix, so the cleanup above also removes a part file left by an
  // interrupted run.
  part += ".part";
  if (cairo_surface_write_to_png(frame, part.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, file_, ec);
  return !ec;
}
