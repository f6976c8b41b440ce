// PreNext: a text button drawn into bitmaps (the previous and next buttons of the list dialog), on the `PreNext`
// artwork with a text field and 15 px of room for the text past its look.
#pragma once

#include "game/results/ResultButton.h"

class PreNext : public ResultButton {
 public:
  PreNext() : ResultButton("PreNext", 15) {}
};
