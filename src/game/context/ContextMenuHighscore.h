// ContextMenuHighscore: the context menu's entry for the high scores — a plain-mode two-state button of the context
// menu, made of the menu artwork's `highscore_mc` (its normal look `buttons_mc`, its pressed look `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuHighscore : public ResultButton {
 public:
  ContextMenuHighscore(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
