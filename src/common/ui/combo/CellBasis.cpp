/*
 * Keeps exactly one of the four skins at alpha 1, chosen from the last pointer event, select_ and
 * mouseOv_. The pointer handlers change only the look and mouseOv_; select_ changes only through
 * selectMe() and unSelectMe(), which the owner calls, typically in answer to "cellClick".
 */
#include "common/ui/combo/CellBasis.h"

#include "common/ui/ArtPieces.h"
#include "runtime/assets/ArtLibrary.h"

bool CellBasis::arrowAction = false;

CellBasis::CellBasis(double breite) {
  ArtLibrary::instance().populate(*this, "CellBasis");
  up_ = artpieces::piece(*this, "_up_mc");
  over_ = artpieces::piece(*this, "_over_mc");
  down_ = artpieces::piece(*this, "_down_mc");
  selected_ = artpieces::piece(*this, "_selected_mc");
  tex_ = artpieces::textPiece(*this, "_tex");
  for (auto* skin : {&up_, &over_, &down_, &selected_}) {
    (*skin)->setPosition(0, 0);
    (*skin)->setWidth(breite);
  }
  show(1, 0, 0, 0);
  setFilters({DropShadowFilter{0, 115, 0x000000, 0.6, 5, 5, 0.9, 3}});
  setMouseChildren(false);
  tex_->setText(u"Test");
  tex_->setPosition(3, 2);
  tex_->setWidth(breite - 2);
  on(events::kPointerOver, [this](Event&) { onOver(); });
  on(events::kPointerOut, [this](Event&) { onOut(); });
  on(events::kPointerDown, [this](Event&) { onDown(); });
  on(events::kPointerUp, [this](Event&) { onUp(); });
}

std::string CellBasis::text() const { return text::toUtf8(tex_->text()); }

void CellBasis::setText(const std::string& t) { tex_->setText(text::fromUtf8(t)); }

void CellBasis::setWidth(double w) {
  for (auto* skin : {&up_, &over_, &down_, &selected_}) (*skin)->setWidth(w);
  tex_->setWidth(w - 2);
}

void CellBasis::show(double up, double over, double down, double selected) {
  up_->setAlpha(up);
  over_->setAlpha(over);
  down_->setAlpha(down);
  selected_->setAlpha(selected);
}

CellBasis::Look CellBasis::look() const { return {up_->alpha(), over_->alpha(), down_->alpha(), selected_->alpha()}; }

void CellBasis::selectMe() {
  show(0, 0, 0, 1);
  select_ = true;
  tex_->setAlpha(1);
}

void CellBasis::unSelectMe() {
  // A cell that loses its selection under the pointer goes to the over look, not the up look.
  show(mouseOv_ ? 0 : 1, mouseOv_ ? 1 : 0, 0, 0);
  select_ = false;
}

void CellBasis::onOver() {
  // mouseOv_ stays as it was too, so a later release does not bring up the over look either.
  if (arrowAction) return;
  show(0, 1, 0, 0);
  mouseOv_ = true;
}

void CellBasis::onOut() {
  show(select_ ? 0 : 1, 0, 0, select_ ? 1 : 0);
  mouseOv_ = false;
}

void CellBasis::onDown() { show(0, 0, 1, 0); }

void CellBasis::onUp() {
  show(select_ ? 0 : 1, 0, 0, select_ ? 1 : 0);
  // The over look covers the selected one while the pointer is inside. The event goes out last, so
  // a listener's selectMe() has the final say on the look.
  if (mouseOv_) onOver();
  Event e("cellClick", true);
  dispatchEvent(e);
}
