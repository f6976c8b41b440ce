#include "game/VexiluneMain.h"

#include <algorithm>

#include "BuildConfig.h"
#include "ads/SmaatoProvider.h"
#include "game/GameArt.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/Inspector.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"
#include "runtime/display/Stage.h"

Stage* VexiluneMain::astage = nullptr;
std::shared_ptr<Vocabulary> VexiluneMain::voc;
bool VexiluneMain::isIPHONE5 = false;
bool VexiluneMain::fullVersion = false;
double VexiluneMain::fullVersionAddY = 0;
double VexiluneMain::screenWidthOrig = kDesignWidth;
double VexiluneMain::screenHeightOrig = kShortHeight;
device::AdNetwork* VexiluneMain::adSdk = nullptr;
std::shared_ptr<MyAD> VexiluneMain::myAd;

namespace {
constexpr const char* kGameOverLocation = "Game Over";
// The shapes (height over width) that bound the families: the middle family lies strictly between
// the first two, the tall one from the second on; shapes below the third give the splash picture
// of the short family more room.
constexpr double kMiddleFrom = 1.6;
constexpr double kTallFrom = 1.68;
constexpr double kSquarishBelow = 1.59;
// The splash picture's extra scale on the tall family and on squarish short screens.
constexpr double kTallSplashExtra = 0.25;
constexpr double kSquarishSplashExtra = 0.4;
}  // namespace

VexiluneMain::VexiluneMain() {
  fullVersion = buildconfig::fullVersion;
  fullVersionAddY = 0;
  GameArt::registerClasses();
  on(events::kAddedToStage, [this](Event&) { stageSetup(); });
  timer_.on("timer", [this](Event&) { startServices(); });
  // What the headless runner's read-out shows of the start-up.
  probes_.set("designHeight", [] { return std::to_string(static_cast<int>(screenHeightOrig)); });
  probes_.set("isIPHONE5", [] { return std::string(isIPHONE5 ? "true" : "false"); });
  probes_.set("oldScreen", [] { return std::string(ThemeInstance::oldScreen ? "true" : "false"); });
  probes_.set("countryCode", [] { return text::toUtf8(SmaatoProvider::countryCode); });
  probes_.set("extContext", [] { return std::string(MyAD::extContext ? "set" : "null"); });
  probes_.set("menuStatus", [] { return Vexilune::menuStatus; });
  probes_.set("maxWordLen", [] { return std::to_string(Vexilune::maxWordLen); });
}

VexiluneMain::~VexiluneMain() = default;

VexiluneMain::Family VexiluneMain::pickFamily(double w, double h) {
  // A stage with no width has no shape yet: it takes the 960 family (and a zero scale).
  double r = w > 0 ? h / w : 0;
  if (r > kMiddleFrom && r < kTallFrom) return {kMiddleHeight, false, false, 0};
  if (r >= kTallFrom) return {kTallHeight, true, true, kTallSplashExtra};
  if (r < kSquarishBelow) return {kShortHeight, true, false, kSquarishSplashExtra};
  return {kShortHeight, true, false, 0};
}

void VexiluneMain::stageSetup() {
  if (setUp_ || !stage()) return;
  setUp_ = true;
  astage = stage();
  astage->setQuality("low");
  resized_ = astage->subscribe(events::kResize, [this](Event&) { onResize(); });
  firstFitting();
}

void VexiluneMain::applyFamily() {
  Family f = pickFamily(astage->stageWidth(), astage->stageHeight());
  screenHeightOrig = f.designHeight;
  ThemeInstance::oldScreen = f.oldScreen;
  isIPHONE5 = f.isIPHONE5;
  extraScale_ = f.extraScale;
}

// Each axis has its own factor, so the design area fills the stage without bars but may stretch
// slightly: 750 x 1334 gives 1.172 across and 1.174 down. The family must be applied first, since
// it sets the design height.
void VexiluneMain::scaleRoot() {
  setScaleX(astage->stageWidth() / screenWidthOrig);
  setScaleY(astage->stageHeight() / screenHeightOrig);
}

void VexiluneMain::firstFitting() {
  splash_ = ArtLibrary::instance().make(kSplashSymbol);
  splash_->setName(kSplashSymbol);
  // The splash plays its short animation once and rests on its last frame.
  std::weak_ptr<Clip> weakSplash = splash_;
  splash_->addFrameScript(splash_->totalFrames(), [weakSplash] {
    if (auto s = weakSplash.lock()) s->stop();
  });
  applyFamily();
  scaleRoot();
  if (astage->stageWidth() < astage->stageHeight()) {
    if (auto picture = splash_->getChildByName("picture")) {
      Rect b = picture->localBounds();
      if (b.width > 0 && b.height > 0) {
        double f = std::max(screenHeightOrig / b.height, screenWidthOrig / b.width) + extraScale_;
        picture->setScale(f);
        double pw = picture->width(), ph = picture->height();
        // Centred on the design area (the picture's own origin lies at its top-left corner).
        picture->setPosition(screenWidthOrig / 2 - pw / 2 - b.x * f, screenHeightOrig / 2 - ph / 2 - b.y * f);
      }
    }
    addChild(splash_);
    splash_->play();
  } else {
    splash_.reset();  // landscape or square: no splash
  }
  timer_.start();
}

void VexiluneMain::onResize() {
  // The controller receives the design height when it is made, so from then on the family is
  // frozen and a resize only changes the scale.
  if (!controller_) applyFamily();
  scaleRoot();
}

void VexiluneMain::startServices() {
  myAd = std::make_shared<MyAD>();
  SmaatoProvider::countryCode = MyAD::countryCode();
  advertLayer_ = make<Sprite>();
  advertLayer_->setName("advertLayer");
  if (MyAD::extContext) {
    device::AdNetwork& ads = device::Services::ads();
    ads.init(buildconfig::adAppId, buildconfig::adAppSignature);
    adSdk = &ads;
    ads.cacheInterstitial(kGameOverLocation);
  }
  controller_ = std::make_shared<Vexilune>(screenWidthOrig, screenHeightOrig, advertLayer_);
  controller_->setName("controller");
  addChildAt(controller_, 0);
  if (splash_) {
    removeChild(splash_);
    splash_.reset();
  }
  std::weak_ptr<Vexilune> c = controller_;
  activated_ = astage->subscribe(events::kActivate, [c](Event&) {
    if (auto s = c.lock()) s->focusIn();
  });
  deactivated_ = astage->subscribe(events::kDeactivate, [c](Event&) {
    if (auto s = c.lock()) s->focusOut();
  });
}
