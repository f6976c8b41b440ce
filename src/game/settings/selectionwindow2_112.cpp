#include "game/settings/selectionwindow2_112.h"

#include <algorithm>

#include "runtime/assets/ArtLibrary.h"

void selectionwindow2_112::registerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  ArtLibrary::instance().registerClass("selectionwindow2_112", [] { return make<selectionwindow2_112>(); });
}

void selectionwindow2_112::fitHeight(double h) {
  auto top = getChildByName("top_mc");
  auto mid = getChildByName("mid_mc");
  auto bot = getChildByName("bot_mc");
  if (!top || !mid || !bot) {
    // Artwork without slices: scaled as a whole.
    Rect b = localBounds();
    if (b.height > 0) setScaleY(h / b.height);
    height_ = h;
    return;
  }
  // The slices' design heights come from where the artwork places them, read before the first
  // fitting moves them.
  if (midH_ < 0) {
    topH_ = mid->y() - top->y();
    midH_ = bot->y() - mid->y();
    botH_ = std::max(0.0, bot->localBounds().bottom());
  }
  // A window lower than its two ends lets the foot overlap the top.
  height_ = std::max(h, 0.0);
  const double stretch = midH_ > 0 ? (height_ - topH_ - botH_) / midH_ : 0;
  mid->setVisible(stretch > 0);
  if (stretch > 0) mid->setScaleY(stretch);
  bot->setY(top->y() + height_ - botH_);
}
