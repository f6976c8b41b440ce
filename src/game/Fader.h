// Fader: the black full-screen cover of the controller, under every dialog and over the board when
// a game ends. One opaque black bitmap stretched to the design size; while visible it catches the
// taps on it, also at alpha 0 (hit-testing ignores alpha). Its fades are linear and share one
// slot: a new fade or `showAt` replaces the fade that runs.
#pragma once

#include <memory>

#include "runtime/display/Container.h"
#include "runtime/time/Tween.h"

class Fader : public Sprite {
 public:
  Fader(double width, double height);

  // Shows the cover and fades it from the alpha it has to `alpha` over `seconds`, hiding it at the
  // end when asked. The fade, to wait for its "motionFinish".
  const std::shared_ptr<Tween>& fadeTo(double alpha, double seconds, bool hideAtEnd = false);
  // Stops the fade and shows the cover at `alpha` at once.
  void showAt(double alpha);
  // Hides the cover at alpha 0.
  void hide();

 private:
  std::shared_ptr<Tween> tween_;
};
