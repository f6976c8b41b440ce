/*
 * Builds a theme's background clip from the artwork library and scales it to the design width. The
 * static oldScreen picks both the symbol and the member that holds the clip, so it has to be set
 * before makeBackground and stay as it is for background() to find the clip. A finished background
 * gets its round label set through refresh.
 */
#include "game/ThemeInstance.h"

#include "game/Settings.h"
#include "game/VexiluneMain.h"
#include "game/details/Round.h"
#include "runtime/assets/ArtLibrary.h"

bool ThemeInstance::oldScreen = true;

ThemeInstance::BannerStyle ThemeInstance::infoMessyFor(bool old) {
  if (old) return {"Arial Unicode MS", 42, 320, 96, 0xFFFFFF, 0x000000};
  return {"Arial Unicode MS", 42, 320, 92, 0xFFFFFF, 0x111111};
}

int ThemeInstance::roundLabelFrame(const std::string& code) {
  if (code == "de") return 2;
  if (code == "es") return 3;
  if (code == "fr") return 4;
  if (code == "it") return 5;
  return 1;
}

void ThemeInstance::makeBackground(const std::string& small, const std::string& tall, const std::string& ipad) {
  const std::string& symbol = oldScreen ? (VexiluneMain::isIPHONE5 ? tall : small) : ipad;
  auto bg = ArtLibrary::instance().make(symbol);
  bg->setName(symbol);
  // The natural width is the artwork's own width, whatever its pictures spill past it.
  double w = ArtLibrary::instance().symbolBox(symbol).width;
  // Without a box width the drawn right edge serves instead; if that is not positive either, the
  // scale stays untouched, which avoids dividing by zero.
  if (w <= 0) w = bg->localBounds().right();
  if (w > 0) bg->setScale(VexiluneMain::kDesignWidth / w);
  (oldScreen ? _background : _background2) = bg;
  // Both themes' round labels speak the interface language from the start.
  refresh();
}

void ThemeInstance::refresh() {
  if (!background()) return;
  if (auto round = background()->child<Round>("round_mc"))
    if (auto label = round->label()) label->gotoAndStop(roundLabelFrame(Settings::chosenLanguage));
}
