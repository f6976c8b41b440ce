// BackButton: the close button of the settings screen, the list dialog, the audio dialog and the
// high-score screen — a plain-mode two-state button on the `BackButton` artwork.
#pragma once

#include "game/results/ResultButton.h"

class BackButton : public ResultButton {
 public:
  BackButton() : ResultButton("BackButton", 0, false) {}
};
