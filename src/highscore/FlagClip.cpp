/*
 * Turns a frame number into a flag picture: frameChanged looks the frame up in the code table of
 * Ip2Flag and replaces the child at the bottom of the clip.
 */
#include "highscore/FlagClip.h"

#include <string>

#include "highscore/Ip2Flag.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/assets/PictureFolder.h"
#include "runtime/display/VectorArt.h"

FlagClip::FlagClip() {
  setTotalFrames(static_cast<int>(Ip2Flag::kFlags));
  setMouseEnabled(false);
  setMouseChildren(false);
  frameChanged();
}

void FlagClip::registerArt() {
  ArtLibrary::instance().registerClass("FlagClip", [] { return make<FlagClip>(); });
}

void FlagClip::frameChanged() {
  // Frame 1 is entry 0. A frame of 0 would wrap to a huge unsigned index, which the range check
  // below turns away.
  const auto index = static_cast<std::size_t>(currentFrame() - 1);
  if (index >= Ip2Flag::kFlags) return;
  auto art = Ip2Flag::pictures().picture(std::string(Ip2Flag::posInCode[index]), kWidth, kHeight);
  if (picture_) removeChild(picture_);
  picture_ = make<VectorArt>(art);
  addChildAt(picture_, 0);
}
