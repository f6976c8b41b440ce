/*
 * Builds a button from stacked skins of one width and shows one by giving it alpha 1 and the
 * others 0. The pointer handlers, enableButton and disableButton all switch looks through show,
 * and the handlers leave the look alone while disabled_ is set.
 */
#include "common/ui/combo/ComboBasis.h"

#include "common/ui/ArtPieces.h"
#include "runtime/assets/ArtLibrary.h"

ComboBasis::ComboBasis(double breite) {
  ArtLibrary::instance().populate(*this, "ComboBasis");
  up_ = artpieces::piece(*this, "_up_mc");
  over_ = artpieces::piece(*this, "_over_mc");
  down_ = artpieces::piece(*this, "_down_mc");
  disabledSkin_ = artpieces::piece(*this, "_disabled_mc");
  tex_ = artpieces::textPiece(*this, "_tex");
  for (auto* skin : {&up_, &over_, &down_, &disabledSkin_}) {
    (*skin)->setPosition(0, 0);
    (*skin)->setWidth(breite);
  }
  show(1, 0, 0, 0);
  setMouseChildren(false);
  tex_->setText(u"Test");
  tex_->setPosition(3, 1);
  // At the default width of 200 the text is 172 wide and runs from x 3 to 175, which leaves 25 px
  // free at the right.
  tex_->setWidth(breite - 28);
  on(events::kPointerOver, [this](Event&) {
    mouseOv_ = true;
    if (!disabled_) show(0, 1, 0, 0);
  });
  on(events::kPointerOut, [this](Event&) {
    mouseOv_ = false;
    if (!disabled_) show(1, 0, 0, 0);
  });
  on(events::kPointerDown, [this](Event&) {
    if (disabled_) return;
    show(0, 0, 1, 0);
    // Sent last, so a listener that disables the button here keeps the disabled skin.
    Event e("passOnKey", true);
    dispatchEvent(e);
  });
  on(events::kPointerUp, [this](Event&) {
    // The alpha of the pressed skin doubles as the pressed state: a release whose press began
    // elsewhere, or after the pointer left, changes nothing.
    if (disabled_ || down_->alpha() != 1) return;
    if (mouseOv_) show(0, 1, 0, 0);
    else show(1, 0, 0, 0);
  });
}

void ComboBasis::setText(const std::string& t) { tex_->setText(text::fromUtf8(t)); }

std::string ComboBasis::text() const { return text::toUtf8(tex_->text()); }

void ComboBasis::show(double up, double over, double down, double disabled) {
  up_->setAlpha(up);
  over_->setAlpha(over);
  down_->setAlpha(down);
  disabledSkin_->setAlpha(disabled);
}

ComboBasis::Look ComboBasis::look() const {
  return {up_->alpha(), over_->alpha(), down_->alpha(), disabledSkin_->alpha()};
}

void ComboBasis::enableButton() {
  show(1, 0, 0, 0);
  disabled_ = false;
  tex_->setAlpha(1);
}

void ComboBasis::disableButton() {
  show(0, 0, 0, 1);
  disabled_ = true;
  tex_->setAlpha(0.4);
}
