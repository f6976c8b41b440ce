/*
 * Shows one frame per interface language and opens a link on a tap.
 */
#include "game/GeneralAd.h"

#include <array>
#include <utility>

#include "BuildConfig.h"
#include "game/Settings.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"

std::string GeneralAd::upgradeURL = buildconfig::upgradeUrl;

GeneralAd::GeneralAd() : GeneralAd("GeneralAd") {}

GeneralAd::GeneralAd(const std::string& symbol) {
  ArtLibrary::instance().populate(*this, symbol);
  stop();
  // A tap on an inner part counts as a tap on the clip.
  setMouseChildren(false);
  on(events::kClick, [](Event&) {
    // Read at the tap, so a later change of upgradeURL takes effect.
    if (!upgradeURL.empty()) device::Services::system().openURL(upgradeURL);
  });
}

int GeneralAd::frameOf(const std::string& code) {
  static constexpr std::array<std::pair<const char*, int>, 5> kFrames{
      {{"de", 1}, {"en", 2}, {"es", 3}, {"it", 4}, {"fr", 5}}};
  for (const auto& [c, frame] : kFrames)
    if (code == c) return frame;
  return 0;
}

void GeneralAd::init(EventDispatcher& sp) {
  newLanguage_ = sp.subscribe("newLanguage", [this](Event&) { showLanguage(); });
  // The event covers later changes; this call shows the current language.
  showLanguage();
}

void GeneralAd::showLanguage() {
  // Frame 0 leaves the present frame standing.
  if (int frame = frameOf(Settings::chosenLanguage)) gotoAndStop(frame);
}
