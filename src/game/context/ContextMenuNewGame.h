// ContextMenuNewGame: the context menu's entry for the choice of word list and category — a plain-mode two-state button
// of the context menu, made of the menu artwork's `newGame_mc` (its normal look `buttons_mc`, its pressed look
// `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuNewGame : public ResultButton {
 public:
  ContextMenuNewGame(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
