// SubmitButton: a text button drawn into bitmaps (the save and play buttons of the rate prompt), on the `SubmitButton`
// artwork with a text field and 15 px of room for the text past its look.
#pragma once

#include "game/results/ResultButton.h"

class SubmitButton : public ResultButton {
 public:
  SubmitButton() : ResultButton("SubmitButton", 15) {}
};
