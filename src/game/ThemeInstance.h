// ThemeInstance: the base of the two board themes. A theme is one background clip, made for the
// device's screen family, that carries the whole play field, plus the theme's colours of slots,
// keys and player names and the sound of the gallows being drawn. `oldScreen` (set at start-up)
// is true on the 960 and 1136 families and false on the 1066 family.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"

class ThemeInstance {
 public:
  static bool oldScreen;

  // The style of the category banner, the same in both themes, by screen family.
  struct BannerStyle {
    std::string font;
    double size;
    double x, y;
    unsigned boxColor;
    unsigned textColor;
  };
  static BannerStyle infoMessyFor(bool oldScreen);
  BannerStyle infoMessy() const { return infoMessyFor(oldScreen); }

  virtual ~ThemeInstance() = default;
  const std::shared_ptr<Clip>& background() const { return oldScreen ? _background : _background2; }
  // Puts the round label on the frame of the interface language.
  void refresh();
  // The frame of the round label for an interface language: en 1, de 2, es 3, fr 4, it 5.
  static int roundLabelFrame(const std::string& code);

 protected:
  // Makes the background symbol of the device's family and scales it to the design width.
  void makeBackground(const std::string& small, const std::string& tall, const std::string& ipad);
  std::shared_ptr<Clip> _background;
  std::shared_ptr<Clip> _background2;
};
