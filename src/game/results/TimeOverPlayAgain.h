// TimeOverPlayAgain: a text button drawn into bitmaps (the bottom button of the list dialog), on the
// `TimeOverPlayAgain` artwork with a text field and 15 px of room for the text past its look.
#pragma once

#include "game/results/ResultButton.h"

class TimeOverPlayAgain : public ResultButton {
 public:
  TimeOverPlayAgain() : ResultButton("TimeOverPlayAgain", 15) {}
};
