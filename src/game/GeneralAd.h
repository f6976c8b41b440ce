// GeneralAd: the clip that advertises the upgrade. It shows the frame of the interface language in
// force (de 1, en 2, es 3, it 4, fr 5; an order of its own, not that of the board's language clips),
// again at each "newLanguage" of the controller it is given, and a tap anywhere on it opens the
// upgrade link in the system browser. The link is a build setting (VEXILUNE_UPGRADE_URL); while it
// is empty a tap opens nothing. GeneralAdiPad is its twin with the artwork of tablet screens.
#pragma once

#include <string>

#include "runtime/display/Clip.h"

class GeneralAd : public Clip {
 public:
  // The link a tap opens; the build's setting unless changed.
  static std::string upgradeURL;

  GeneralAd();
  // Listens on the controller for "newLanguage" and shows the frame of the language in force.
  void init(EventDispatcher& sp);
  // The frame of an interface language, or 0 for a code that has none.
  static int frameOf(const std::string& code);

 protected:
  explicit GeneralAd(const std::string& symbol);

 private:
  void showLanguage();
  Subscription newLanguage_;
};
