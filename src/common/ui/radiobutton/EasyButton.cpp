/*
 * Fills itself from the library artwork; without a mark in it, only the flag changes.
 */
#include "common/ui/radiobutton/EasyButton.h"

#include "runtime/assets/ArtLibrary.h"

EasyButton::EasyButton() { ArtLibrary::instance().populate(*this, "EasyButton"); }

void EasyButton::setIsOn(bool on) {
  on_ = on;
  if (auto mark = getChildByName("selected_mc")) mark->setVisible(on);
}
