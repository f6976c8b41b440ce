// ContextMenuHelp2: the context menu's entry for the choice of one or two players — a plain-mode two-state button of
// the context menu, made of the menu artwork's `newGamenewnew_mc` (its normal look `buttons_mc`, its pressed look
// `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuHelp2 : public ResultButton {
 public:
  ContextMenuHelp2(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
