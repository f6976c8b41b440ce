// SelectionHost: what a list dialog needs of the screen that opens it: the design height its
// window is fitted to, and the settings backdrop's fade-out that the back button runs. The
// settings screen fills it from the controller's design size and its own fader.
#pragma once

#include <functional>

struct SelectionHost {
  double designHeight = 960;
  // Fades the settings backdrop out (the back button's close); may be empty.
  std::function<void()> faderEnd;
};
