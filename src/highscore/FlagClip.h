// FlagClip: the flag clip of the score rows, one frame per entry of the flag table (`Ip2Flag`).
// The artwork only places it (an empty group with `data-class="FlagClip"`); each frame shows the
// picture of its entry fitted to the flag box, as vector art drawn at the scale it is shown.
// Pictures are shared by every clip showing the same flag.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

class VectorArt;

class FlagClip : public Clip {
 public:
  // The flag box, in the row artwork's units (4:3, as the pictures are drawn).
  static constexpr double kWidth = 40;
  static constexpr double kHeight = 30;

  FlagClip();
  static void registerArt();

 protected:
  void frameChanged() override;

 private:
  std::shared_ptr<VectorArt> picture_;
};
