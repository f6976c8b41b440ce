// ToolPanel: the board's tool holder: the category banner, which it shows, and the clock of the
// word, which it keeps off screen. It restyles the banner when the theme or language changes.
#pragma once

#include "game/tools/Info.h"
#include "game/tools/StopWatchWrapper.h"

class ToolPanel : public Sprite {
 public:
  explicit ToolPanel(Vexilune& sp);
  const std::shared_ptr<StopWatchWrapper>& timer() const { return timer_; }
  const std::shared_ptr<Info>& banner() const { return info_; }
  void setInfoMessy(const Text& s) { info_->setText(s); }
  const Text& infoMessy() const { return info_->myText(); }

 private:
  std::shared_ptr<Info> info_;
  std::shared_ptr<StopWatchWrapper> timer_ = make<StopWatchWrapper>();
};
