// Chalkboard: the chalk-on-slate theme (option "0"). Its play-field parts keep their own colours.
#pragma once

#include "game/ThemeInstance.h"

class Chalkboard : public ThemeInstance {
 public:
  Chalkboard() { makeBackground("ChalkboardBackground", "ChalkboardBackground_IPHONE5", "IpadChalkboard"); }
};
