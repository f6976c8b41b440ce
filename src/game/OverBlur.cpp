/*
 * Builds the overlay's lasting parts once and its snapshot and button anew for each showing.
 * recreate() has to run before the overlay is added to the stage, because it sets the type and the
 * picture that shown() then puts on view. A tap raises the black cover, the timer hides everything
 * beneath it, and a short fade uncovers the board. When that fade ends, the overlay removes
 * itself, frees its bitmaps and lets the word's clock run on.
 */
#include "game/OverBlur.h"

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "BuildConfig.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"

Text OverBlur::buttonText(int type, const std::string& lang) {
  struct Row {
    const char* code;
    const char16_t* start;
    const char16_t* cont;
  };
  static const Row rows[] = {{"en", u"Start", u"Continue"},
                             {"de", u"Starten", u"Fortsetzen"},
                             {"es", u"Comenzar", u"Continuar"},
                             {"fr", u"Commencer", u"Continuer"},
                             {"it", u"Iniziare", u"Continuare"}};
  // A language code without a row keeps the English texts.
  const Row* row = &rows[0];
  for (const auto& r : rows)
    if (lang == r.code) row = &r;
  return type == kStart ? row->start : row->cont;
}

OverBlur::OverBlur(Vexilune& sp) : sp_(sp) {
  double w = sp_.width(), h = sp_.height();
  light_ = ArtLibrary::instance().make("socialLight");
  dark_ = ArtLibrary::instance().make("socialDark");
  // Both versions are wired alike, because shown() picks one by theme each time.
  for (auto& clip : {light_, dark_}) {
    if (auto fb = ResultButton::adoptChild(*clip, "facebook_mc", 0, false))
      fb->on("interaction", [this](Event&) { socialTap(true); });
    if (auto tw = ResultButton::adoptChild(*clip, "twitter_mc", 0, false))
      tw->on("interaction", [this](Event&) { socialTap(false); });
  }
  snapshotData_ = std::make_shared<BitmapData>(static_cast<int>(w), static_cast<int>(h), false, 0xFFFFFFFF);
  snapshot_ = make<Bitmap>(snapshotData_, true);
  cover_ = make<Bitmap>(std::make_shared<BitmapData>(10, 10, false, 0xFF000000));
  cover_->setScaleX(w / 10);
  cover_->setScaleY(h / 10);
  scratch_ = ArtLibrary::instance().make("scratch");
  double sh = scratch_->height();
  if (sh > 0) scratch_->setScaleY(h / sh);
  addChild(snapshot_);
  addChild(scratch_);
  for (auto& clip : {light_, dark_}) {
    addChild(clip);
    clip->setPosition(w / 2, h - clip->height() + 4);
  }
  on(events::kAddedToStage, [this](Event&) { shown(); });
  // Fires 100 ms after the last tap. The parts are hidden while the cover is still opaque, so the
  // fade of the next 0.1 s reveals the board and not the overlay.
  coverTimer_.on("timer", [this](Event&) {
    for (auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{snapshot_, scratch_, light_, dark_})
      part->setVisible(false);
    if (button_) button_->setVisible(false);
    coverTween_ = Tween::start(cover_, Tween::Prop::Alpha, 1, 0, 0.1, Ease::Linear);
    coverTween_->once("motionFinish", [this](Event&) {
      leaving_ = false;
      removeChild(cover_);
      // The lines below still use members after the parent has let go, so this relies on another
      // owner holding the overlay.
      if (parent()) parent()->removeChild(this);
      letGo();
      sp_.myTools().timer()->continueTimer();
      Vexilune::menuStatus = "inGame";
    });
  });
}

OverBlur::~OverBlur() {
  if (button_) button_->dispose();
}

void OverBlur::recreate(const DisplayObject& blurLayer, int type, bool) {
  type_ = type;
  // The snapshot is made at the scale the board is shown at, so it reuses the board's pictures
  // and stays sharp; it is shown scaled back to the design size.
  Matrix toStage = blurLayer.concatenatedMatrix();
  // A scale that is zero or negative counts as 1, which keeps the bitmap size and the divisions
  // below valid.
  double sx = toStage.a > 0 ? toStage.a : 1, sy = toStage.d > 0 ? toStage.d : 1;
  double w = sp_.width(), h = sp_.height();
  int pw = static_cast<int>(std::ceil(w * sx)), ph = static_cast<int>(std::ceil(h * sy));
  if (snapshotData_->width() != pw || snapshotData_->height() != ph) {
    snapshotData_ = std::make_shared<BitmapData>(pw, ph, false, 0xFFFFFFFF);
    snapshot_->setBitmapData(snapshotData_);
  }
  // Dividing by the rounded-up pixel size makes the picture fill the design area exactly: a width
  // of 801 at scale 1.5 needs 1202 pixels and is shown at 801/1202.
  snapshot_->setScaleX(w / pw);
  snapshot_->setScaleY(h / ph);
  snapshotData_->draw(blurLayer, Matrix::scaling(sx, sy), nullptr, true, "best");
  // The radius grows with the scale, so the blur looks equally strong on any screen: 22 at scale
  // 1, 33 at 1.5.
  snapshotData_->applyFilter(BlurFilter{22 * sx, 22 * sy, 3});
}

void OverBlur::shown() {
  Vexilune::menuStatus = "overblur";
  sp_.myTools().timer()->stopTimer2();
  // A button is still here only if the overlay is shown again before letGo() has run.
  if (button_) {
    removeChild(button_);
    button_->dispose();
  }
  bool paper = Settings::theme == "1";
  button_ = make<MainMenuButton>(buttonText(type_, Settings::chosenLanguage), paper ? 0x000000 : 0xFFA60A);
  button_->setButtAlpha(paper ? 0.9 : 0.2);
  button_->on("interaction", [this](Event&) { tapped(); });
  addChild(button_);
  double w = sp_.width(), h = sp_.height();
  // The width depends on the label and the picture chosen for it, so centring has to wait until
  // the button is made.
  button_->setPosition((w - button_->width()) / 2, (h - button_->height()) / 2);
  snapshot_->setVisible(true);
  scratch_->setVisible(true);
  button_->setVisible(true);
  dark_->setVisible(!paper);
  light_->setVisible(paper);
  if (cover_->parent()) removeChild(cover_);
}

void OverBlur::tapped() {
  // A second tap within the first 0.1 s starts that 0.1 s again; the overlay leaves once.
  leaving_ = true;
  // The previous departure faded the cover to 0, so it has to be made opaque again.
  cover_->setAlpha(1);
  addChild(cover_);
  coverTimer_.reset();
  coverTimer_.start();
}

void OverBlur::letGo() {
  if (button_) {
    removeChild(button_);
    button_->dispose();
    button_.reset();
  }
  // The member and the displayed bitmap both have to take the tiny replacement, or the large
  // snapshot would stay referenced. Its 1 by 1 size also makes the next recreate() allocate a full
  // one.
  snapshotData_ = std::make_shared<BitmapData>(1, 1, false, 0xFFFFFFFF);
  snapshot_->setBitmapData(snapshotData_);
#ifdef __GLIBC__
  // The heap's free pages (this full-screen snapshot, and the splash's artwork before it) go
  // back to the system; glibc keeps free pages below the top of the heap otherwise.
  malloc_trim(0);
#endif
}

// Serves the buttons of both clips; without social support on the device a tap does nothing.
void OverBlur::socialTap(bool facebook) {
  device::SocialNetwork& social = device::Services::social();
  if (!social.isSupported()) return;
  if (facebook) social.presentFacebookPage(buildconfig::facebookPageId);
  else social.presentTwitterProfile(buildconfig::twitterHandle);
}
