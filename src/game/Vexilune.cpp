#include "game/Vexilune.h"

#include <cmath>

#include "game/ThemeInstance.h"
#include "runtime/Random.h"
#include "runtime/device/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

std::string Vexilune::menuStatus = "inGame";
int Vexilune::maxWordLen = 12;
bool Vexilune::_is2PlayerGame = false;
bool Vexilune::finishedGame = false;

Vexilune::Vexilune(double width, double height, std::shared_ptr<DisplayObject> advertLayer)
    : width_(width), height_(height), advertLayer_(std::move(advertLayer)) {
  // Every storage object of the app stays out of device backups.
  storage::Storage::excludeFromBackup();
  device::Services::system().excludeStorageFromBackup();
  // The random sequence starts somewhere different on every run.
  int discard = static_cast<int>(std::fmod(Scheduler::instance().now(), 500.0));
  for (int i = 0; i < discard; ++i) Random::next();

  // The fader: one black opaque bitmap stretched to the design size. It catches taps while
  // visible, also at alpha 0 (hit-testing ignores alpha).
  fader_ = make<Sprite>();
  fader_->setName("fader");
  auto black = make<Bitmap>(std::make_shared<BitmapData>(8, 8, false, 0xFF000000));
  black->setScaleX(width_ / 8);
  black->setScaleY(height_ / 8);
  fader_->addChild(black);
  fader_->setAlpha(0);
  fader_->setVisible(false);

  on(events::kAddedToStage, [this](Event&) {
    if (created_) return;
    created_ = true;
    doInit();
  });

  playField_ = make<Clip>();
  playField_->setName("playField");
  addChildAt(playField_, 0);
  if (ThemeInstance::oldScreen) maxWordLen = 11;
  addChild(fader_);
}

Vexilune::~Vexilune() = default;

void Vexilune::doInit() {
  if (advertLayer_) addChildAt(advertLayer_, std::min(1, numChildren()));
  // The round itself (restoring the saved game or laying a new word) builds on the play field.
  ++rateCounter_;
}

void Vexilune::faderFadeTo(double target, double seconds, bool hideAtEnd) {
  if (faderTween_) faderTween_->stop();
  fader_->setVisible(true);
  faderTween_ = Tween::start(fader_, Tween::Prop::Alpha, fader_->alpha(), target, seconds, Ease::Linear);
  if (hideAtEnd) {
    std::weak_ptr<Sprite> f = fader_;
    faderTween_->once("motionFinish", [f](Event&) {
      if (auto s = f.lock()) s->setVisible(false);
    });
  }
}

void Vexilune::faderFadeFromZero(double target, double seconds) {
  fader_->setAlpha(0);
  faderFadeTo(target, seconds);
}

void Vexilune::faderShowAt(double target) {
  if (faderTween_) faderTween_->stop();
  faderTween_.reset();
  fader_->setAlpha(target);
  fader_->setVisible(true);
  addChild(fader_);
}

void Vexilune::mainScreen(bool noFade) {
  menuStatus = "mainScreen";
  if (Stage* s = stage()) s->setFocus(shared_from_this());
  if (!noFade) faderFadeTo(0, 0.8, true);
}

void Vexilune::focusIn() {
  // The clock of the word resumes here once the tool panel exists; ambient audio is set again.
  device::Services::system().setAmbientAudioMode();
}

void Vexilune::focusOut() {
  // Saving the game and pausing the clock come with the play field; nothing is in play yet.
}
