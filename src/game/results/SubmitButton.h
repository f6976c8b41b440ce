// SubmitButton: a text button drawn into bitmaps (the save and play buttons of the rate prompt), on the `SubmitButton`
// artwork with a text field and 15 px of room for the text past its look.
#pragma once

#include "game/results/ResultButton.h"

class SubmitButton : public ResultButton {
 public:
  static constexpr double kTextRoom = 15;
  SubmitButton() : ResultButton("SubmitButton", kTextRoom) {}
  // The button a dialog's artwork placed (its `SubmitButton` symbol), in its place.
  SubmitButton(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, kTextRoom) {}
};
