// FirstFrameCache: the first frame the desktop window showed, kept as a PNG in a cache folder, so
// that the next start can show it at once, before the splash art is parsed and drawn (the most of
// a start's first quarter second); the real first frame then replaces it with the same pixels.
// The file's name carries a key of all the frame depends on (the stage size, the build, the art
// file); a frame of another key, a missing or a bad file is simply not shown.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/CairoHandles.h"

class FirstFrameCache {
 public:
  using Surface = cairo::SurfacePtr;

  FirstFrameCache(std::filesystem::path dir, const std::string& key);
  // A key from the stage size and the size and time of each file the frame comes from.
  static std::string keyOf(int width, int height, const std::vector<std::filesystem::path>& sources);

  // The kept frame of this key, width × height; null when there is none.
  Surface load(int width, int height) const;
  // Keeps `frame` under this key, in place of any kept before. False when it cannot be written.
  bool store(cairo_surface_t* frame) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
};
