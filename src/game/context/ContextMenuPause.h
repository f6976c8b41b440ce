// ContextMenuPause: the context menu's entry that pauses the game — a plain-mode two-state button of the context menu,
// made of the menu artwork's `pause_mc` (its normal look `buttons_mc`, its pressed look `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuPause : public ResultButton {
 public:
  ContextMenuPause(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
