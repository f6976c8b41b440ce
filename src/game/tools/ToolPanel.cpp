/*
 * Shows the banner and refreshes it on every "newTheme" event.
 */
#include "game/tools/ToolPanel.h"

#include "game/Vexilune.h"

ToolPanel::ToolPanel(Vexilune& sp) : info_(make<Info>(sp)) {
  addChild(info_);
  sp.on("newTheme", [this](Event&) { info_->refresh(); });
}
