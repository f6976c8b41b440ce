/*
 * Places eight skins on one spot and makes one visible, picked by the on state and the pointer
 * phase. Pointer events change just the phase; the on state changes in setActivated, which the
 * owner may call while it handles "passOnKey".
 */
#include "common/ui/radiobutton/RadioButtonBasis.h"

#include "common/ui/ArtPieces.h"
#include "runtime/assets/ArtLibrary.h"

RadioButtonBasis::RadioButtonBasis(const std::string& s) {
  ArtLibrary::instance().populate(*this, "RadioButtonBasis");
  for (int on = 0; on < 2; ++on)
    for (int p = 0; p < 4; ++p) {
      skins_[on][p] = artpieces::piece(*this, kSkins[on][p]);
      skins_[on][p]->setPosition(0, 0);
    }
  tex_ = artpieces::textPiece(*this, "tex_txt");
  tex_->setPosition(23, -2);
  tex_->setText(text::fromUtf8(s));
  // The label sizes itself to its text from its left edge.
  tex_->setWidth(tex_->textWidth() + 6);
  show(Phase::Resting);
  setMouseChildren(false);
  on(events::kPointerOver, [this](Event&) {
    if (disabled) return;
    show(Phase::Over);
    isMouseOver_ = true;
  });
  on(events::kPointerOut, [this](Event&) {
    if (disabled) return;
    show(Phase::Resting);
    isMouseOver_ = false;
  });
  on(events::kPointerDown, [this](Event&) {
    if (!disabled) show(Phase::Pressed);
  });
  on(events::kPointerUp, [this](Event&) {
    if (disabled) return;
    show(isMouseOver_ ? Phase::Over : Phase::Resting);
    // Sent after the look is updated, so a setActivated call made by a listener has the last word
    // on the skin.
    Event e("passOnKey", true);
    dispatchEvent(e);
  });
}

void RadioButtonBasis::show(Phase p) {
  // The Phase values index the columns of kSkins, so both must keep the same order. When on and
  // Over, the visible one is skins_[1][1], "selectedOver_mc".
  for (int on = 0; on < 2; ++on)
    for (int k = 0; k < 4; ++k) skins_[on][k]->setVisible(on == (activated_ ? 1 : 0) && k == static_cast<int>(p));
}

std::string RadioButtonBasis::visibleSkin() const {
  for (int on = 0; on < 2; ++on)
    for (int k = 0; k < 4; ++k)
      if (skins_[on][k]->visible()) return kSkins[on][k];
  return "";
}

void RadioButtonBasis::setActivated(bool on) {
  if (disabled) return;
  activated_ = on;
  show(isMouseOver_ ? Phase::Over : Phase::Resting);
}

void RadioButtonBasis::enableButton() {
  disabled = false;
  show(Phase::Resting);
}

void RadioButtonBasis::disableButton() {
  // From here setActivated is ignored, so an owner has to set the on state before disabling.
  disabled = true;
  show(Phase::Disabled);
}
