/*
 * Turns a piece of artwork into a button with a normal and a pressed look. Both constructors first
 * gather the artwork as children and then call setUp(), which sorts them into looks and overlay
 * and connects the pointer events. In bitmap mode the sorted parts stay off the display list as
 * sources, and each text setter changes them and renders the bitmap again. The pointer events lead
 * to over(), out() and clicked2(), while activate(), deactivate() and hide() share one fade.
 */
#include "game/results/ResultButton.h"

#include "audio/AudioDialog.h"
#include "common/ui/radiobutton/EasyButton.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

ResultButton::ResultButton(const std::string& symbol, double addme, bool createBitmaps, bool /*upQuality*/,
                           bool noListeners)
    : bitmapMode_(createBitmaps), noListeners_(noListeners), addme_(addme) {
  ArtLibrary::instance().populate(*this, symbol);
  setUp();
}

ResultButton::ResultButton(Adopt, Clip& placed, double addme, bool createBitmaps)
    : bitmapMode_(createBitmaps), noListeners_(false), addme_(addme) {
  setName(placed.name());
  setPosition(placed.x(), placed.y());
  setScaleX(placed.scaleX());
  setScaleY(placed.scaleY());
  setRotation(placed.rotation());
  while (placed.numChildren() > 0) addChild(placed.getChildAt(0));
  setUp();
}

// Called from the constructors, so the redraw calls in here reach this class's versions even when
// a subclass overrides them. The listeners call over(), out() and clicked2() later, when an
// override does take effect.
void ResultButton::setUp() {
  if (bitmapMode_) {
    text_ = child<TextField>("text");
    if (!text_) text_ = child<TextField>("tex");
    // The text and the check mark go into `topper`, which render() draws over both looks.
    if (text_) topper->addChild(text_);
    if (auto c = getChildByName("choice")) {
      topper->addChild(c);
      choic = std::dynamic_pointer_cast<EasyButton>(c);
    }
    pressedHolder_ = make<Sprite>();
    normalHolder_ = make<Sprite>();
    if (auto p = getChildByName("pressed_mc")) {
      p->setScaleX(p->scaleX() * kScale);
      p->setScaleY(p->scaleY() * kScale);
      pressedHolder_->addChild(p);
    }
    // Measures from the origin to the right and bottom edges. A look reaching x = 100 is 140 px at
    // 1.4 times; with addme_ = 15 the bitmap is 155 px wide and shows as about 110.7 units, so
    // addme_ counts bitmap pixels.
    auto sizeOf = [&](const std::shared_ptr<Sprite>& h) {
      Rect b = h->localBounds();
      return std::make_pair(static_cast<int>(std::ceil(std::max(0.0, b.right()) + addme_)),
                            static_cast<int>(std::ceil(std::max(0.0, b.bottom()) + addme_)));
    };
    auto [pw, ph] = sizeOf(pressedHolder_);
    pressedData_ = std::make_shared<BitmapData>(pw, ph, true, 0);
    redrawPressed();
    // With text, check mark and pressed look moved out, the first child left is taken as the
    // normal look. This step must therefore follow those moves.
    if (auto n = getChildAt(0)) {
      normalHolder_->addChild(n);
      n->setScaleX(n->scaleX() * kScale);
      n->setScaleY(n->scaleY() * kScale);
    }
    auto [nw, nh] = sizeOf(normalHolder_);
    normalData_ = std::make_shared<BitmapData>(nw, nh, true, 0);
    redrawBottom();
    removeChildren();
    pressedBitmap_ = make<Bitmap>(pressedData_, true);
    pressedBitmap_->setScale(1 / kScale);
    normalBitmap_ = make<Bitmap>(normalData_, true);
    normalBitmap_->setScale(1 / kScale);
    addChild(normalBitmap_);
  } else {
    pressedMc_ = getChildByName("pressed_mc");
    if (pressedMc_) pressedMc_->setAlpha(0);
  }
  setMouseChildren(false);
  setAlpha(1);
  if (!noListeners_) {
    listeners_.push_back(on(events::kClick, [this](Event&) { clicked2(); }));
    listeners_.push_back(on(events::kPointerOver, [this](Event&) { over(); }));
    listeners_.push_back(on(events::kPointerDown, [this](Event&) { over(); }));
    listeners_.push_back(on(events::kPointerOut, [this](Event&) { out(); }));
    listeners_.push_back(on(events::kAddedToStage, [this](Event&) {
      // A release anywhere on the stage ends the press, even when the pointer has left the button.
      if (stage()) stageUp_ = stage()->subscribe(events::kPointerUp, [this](Event&) { out(); });
    }));
    listeners_.push_back(on(events::kRemovedFromStage, [this](Event&) { stageUp_.reset(); }));
  }
}

ResultButton::~ResultButton() = default;

// Clears to transparent first, or the old text would show through the new. The looks already carry
// the 1.4 scale, so only `topper` is scaled here. Without bitmaps, as in plain mode or after
// dispose(), nothing is drawn.
void ResultButton::render(const std::shared_ptr<BitmapData>& data, const std::shared_ptr<Sprite>& holder) {
  if (!data || data->disposed()) return;
  data->fillRect(data->rect(), 0x00000000);
  data->draw(*holder, Matrix{}, nullptr, true, "best");
  data->draw(*topper, Matrix::scaling(kScale, kScale), nullptr, true, "best");
}

void ResultButton::redrawPressed() { render(pressedData_, pressedHolder_); }
void ResultButton::redrawBottom() { render(normalData_, normalHolder_); }

// text_ is looked up only in bitmap mode, so this does nothing in plain mode.
void ResultButton::setMytext(const Text& t) {
  if (!text_) return;
  text_->setText(t);
  redrawPressed();
  redrawBottom();
}

void ResultButton::setLookText(const std::shared_ptr<Sprite>& holder, const char* field, const Text& t) {
  if (!holder) return;
  // The looks carry their text fields inside them.
  for (const auto& look : holder->children())
    if (auto c = std::dynamic_pointer_cast<Container>(look))
      if (auto tf = c->child<TextField>(field)) tf->setText(t);
}

// Changes the pressed look alone; setBottomtext() does the same for the normal look, so a title
// shown in both states needs both calls.
void ResultButton::setButtontext(const Text& t) {
  setLookText(pressedHolder_, "title", t);
  redrawPressed();
}
void ResultButton::setBottomtext(const Text& t) {
  setLookText(normalHolder_, "title", t);
  redrawBottom();
}
void ResultButton::setButtonaddytext(const Text& t) {
  setLookText(pressedHolder_, "addy", t);
  redrawPressed();
}
void ResultButton::setBottomaddytext(const Text& t) {
  setLookText(normalHolder_, "addy", t);
  redrawBottom();
}

bool ResultButton::pressedShown() const {
  if (bitmapMode_) return pressedBitmap_ && pressedBitmap_->parent() == this;
  return pressedMc_ && pressedMc_->alpha() > 0;
}

void ResultButton::over() {
  // Pointer-over and pointer-down both lead here; the flag lets the sound play once until out()
  // clears it. A deactivated button still sounds but shows no pressed look.
  if (over_) return;
  if (bitmapMode_) AudioDialog::tapSound1().playSound();
  else (altSound ? AudioDialog::tapSoundContext() : AudioDialog::tapSound3()).playSound();
  over_ = true;
  if (deactivated_) return;
  if (bitmapMode_) {
    if (pressedBitmap_) addChild(pressedBitmap_);
  } else if (pressedMc_) {
    pressedMc_->setAlpha(1);
  }
}

void ResultButton::out() {
  over_ = false;
  if (bitmapMode_) {
    if (pressedBitmap_ && pressedBitmap_->parent() == this) removeChild(pressedBitmap_);
  } else if (pressedMc_) {
    pressedMc_->setAlpha(0);
  }
}

void ResultButton::clicked2() {
  if (!deactivated_) dispatch("interaction");
}

// Stops the running fade first, so that two never work on the same alpha. shared_from_this() needs
// a shared_ptr that already owns the button, so no constructor may call this.
void ResultButton::fadeTo(double target, bool hideAtEnd) {
  if (tween_) tween_->stop();
  tween_ = Tween::fade(shared_from_this(), target, 0.3, hideAtEnd);
}

void ResultButton::deactivate() {
  // Takes the pressed look off first, as the button may be deactivated while it is held down.
  out();
  deactivated_ = true;
  fadeTo(0.37, false);
}

void ResultButton::activate() {
  deactivated_ = false;
  fadeTo(1, false);
}

void ResultButton::hide() { fadeTo(0, true); }

void ResultButton::dispose() {
  for (ListenerId id : listeners_) off(id);
  listeners_.clear();
  // The stage can outlive the button, and its pointer-up handler uses `this`.
  stageUp_.reset();
  // A disposed button is never touched again, not even by its own fade.
  if (tween_) tween_->stop();
  tween_.reset();
  if (pressedData_) pressedData_->dispose();
  if (normalData_) normalData_->dispose();
  removeChildren();
}
