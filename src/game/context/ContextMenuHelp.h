// ContextMenuHelp: the context menu's entry for a new game — a plain-mode two-state button of the context menu, made of
// the menu artwork's `newGamenew_mc` (its normal look `buttons_mc`, its pressed look `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuHelp : public ResultButton {
 public:
  ContextMenuHelp(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
