// sett_wordlist_pressed_138: a look of a settings-screen row, with the title line `title` and the
// value line `addy`. The renderer rasterises each text field once and keeps the raster until its
// text changes, which is the caching the look needs; the class only hands the two fields out.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

class sett_wordlist_pressed_138 : public Clip {
 public:
  // Registers the class for `data-class` in the artwork (once; later calls do nothing).
  static void registerArt();
  // The two fields; null where the artwork lacks one.
  std::shared_ptr<TextField> title() const { return child<TextField>("title"); }
  std::shared_ptr<TextField> addy() const { return child<TextField>("addy"); }
};
