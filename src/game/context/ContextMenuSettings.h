// ContextMenuSettings: the context menu's entry for the settings — a plain-mode two-state button of the context menu,
// made of the menu artwork's `settings_mc` (its normal look `buttons_mc`, its pressed look `pressed_mc`).
#pragma once

#include "game/results/ResultButton.h"

class ContextMenuSettings : public ResultButton {
 public:
  ContextMenuSettings(Adopt, Clip& placed) : ResultButton(Adopt{}, placed, 0, false) {}
};
