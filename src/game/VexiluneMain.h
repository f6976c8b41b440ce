// VexiluneMain: the root clip of the app. It prepares the stage, picks the screen family from the
// screen's aspect ratio (design height 960, 1066 or 1136; the design width is always 640), scales
// itself so that the design size fills the screen, shows the splash for 3,333 ms, and then starts
// the device-information bridge, the ad network and the game controller. It also holds the few
// statics the rest of the game reads.
#pragma once

#include <memory>

#include "runtime/Inspector.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Timer.h"

class Stage;
class Vocabulary;
class Vexilune;
class MyAD;
namespace device {
class AdNetwork;
}

class VexiluneMain : public Clip {
 public:
  static Stage* astage;
  static std::shared_ptr<Vocabulary> voc;
  static bool isIPHONE5;
  static bool fullVersion;
  static double fullVersionAddY;
  static double screenWidthOrig;
  static double screenHeightOrig;
  static device::AdNetwork* adSdk;  // null until started (only with the extension)
  static std::shared_ptr<MyAD> myAd;

  // The design width, and the design heights of the three screen families.
  static constexpr double kDesignWidth = 640;
  static constexpr double kShortHeight = 960;
  static constexpr double kMiddleHeight = 1066;
  static constexpr double kTallHeight = 1136;
  // The splash's art symbol.
  static constexpr const char* kSplashSymbol = "Intro";
  // How long the splash shows before the services and the controller start.
  static constexpr double kSplashMs = 3333;

  VexiluneMain();
  ~VexiluneMain() override;

  // The screen family of a stage size: design height, and the splash picture's extra scale.
  struct Family {
    double designHeight;
    bool oldScreen;
    bool isIPHONE5;
    double extraScale;
  };
  static Family pickFamily(double stageWidth, double stageHeight);

  const std::shared_ptr<Vexilune>& controller() const { return controller_; }
  const std::shared_ptr<Clip>& splash() const { return splash_; }

 private:
  void stageSetup();
  void firstFitting();
  void applyFamily();
  void scaleRoot();
  void onResize();
  void startServices();

  std::shared_ptr<Vexilune> controller_;
  std::shared_ptr<Clip> splash_;
  std::shared_ptr<DisplayObject> advertLayer_;
  Timer timer_{kSplashMs, 1};
  // What this object registered on the stage and the inspector; released with it.
  Subscription resized_, activated_, deactivated_;
  Inspector::Probes probes_;
  double extraScale_ = 0;
  bool setUp_ = false;
};
