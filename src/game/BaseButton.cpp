/*
 * Turns a two-frame clip into two bitmaps and swaps their visibility on pointer events. The
 * constructor wires the events, but the button stays empty until takeSprite() supplies a clip. A
 * click is passed on as "interaction".
 */
#include "game/BaseButton.h"

#include <cmath>

#include "game/VexiluneMain.h"
#include "runtime/display/Stage.h"

namespace {
constexpr double kScale = 1.5;
}

BaseButton::BaseButton() {
  auto showOver = [this](Event&) {
    if (!out_ || !over_) return;
    over_->setVisible(true);
    out_->setVisible(false);
  };
  auto showOut = [this](Event&) {
    if (!out_ || !over_) return;
    over_->setVisible(false);
    out_->setVisible(true);
  };
  on(events::kPointerOver, showOver);
  on(events::kPointerDown, showOver);
  on(events::kPointerOut, showOut);
  on(events::kClick, [this](Event&) { dispatch("interaction"); });
  on(events::kAddedToStage, [this, showOut](Event&) {
    // Listening on the stage also catches a pointer released outside the button.
    if (stage()) stageUp_ = stage()->subscribe(events::kPointerUp, showOut);
  });
  on(events::kRemovedFromStage, [this](Event&) { stageUp_.reset(); });
}

// The bitmap runs from the wrapper's origin to 10 px past its bounds: a right edge at 90.2 gives
// ceil(100.2) = 101 px.
std::shared_ptr<BitmapData> BaseButton::render(Container& wrapper) {
  Rect b = wrapper.localBounds();
  auto data = std::make_shared<BitmapData>(static_cast<int>(std::ceil(b.right() + 10)),
                                           static_cast<int>(std::ceil(b.bottom() + 10)), true, 0);
  data->draw(wrapper, Matrix{}, nullptr, true, "high");
  return data;
}

void BaseButton::takeSprite(const std::shared_ptr<Clip>& v) {
  if (!v || v == taken_) return;
  removeChildren();
  taken_ = v;
  auto wrapper = make<Sprite>();
  wrapper->addChild(v);
  // The scale sits on the clip inside the wrapper, so the wrapper's bounds and drawing include it.
  v->setScale(kScale);
  v->gotoAndStop(1);
  // The old looks are replaced below, so their pixels are freed here.
  for (auto* look : {&out_, &over_})
    if (*look && (*look)->bitmapData()) (*look)->bitmapData()->dispose();
  if (VexiluneMain::astage) VexiluneMain::astage->setQuality("high");
  auto outData = render(*wrapper);
  v->gotoAndStop(2);
  auto overData = render(*wrapper);
  if (VexiluneMain::astage) VexiluneMain::astage->setQuality("low");
  setMouseChildren(false);
  wrapper->removeChildren();
  over_ = make<Bitmap>(overData, true);
  out_ = make<Bitmap>(outData, true);
  for (auto& look : {over_, out_}) {
    // Undoes the 1.5 enlargement: 150 px show as 100 units.
    look->setScale(1 / kScale);
    addChild(look);
  }
  over_->setVisible(false);
}
