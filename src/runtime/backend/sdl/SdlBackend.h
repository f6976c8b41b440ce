// SdlBackend: the desktop window. A resizable portrait window (640:1136 by default, as large as the
// display's usable area allows up to 640×1136, or the size asked for), mouse and touch as the
// pointer, Escape as BACK, the menu key or F10 as MENU, typed text, window focus and minimising as
// activate/deactivate, resizing, and presenting the finished frame.
#pragma once

#include <SDL.h>

#include "runtime/backend/Backend.h"
#include "runtime/time/Clock.h"

class SdlBackend : public Backend {
 public:
  // width/height 0: choose from the display.
  SdlBackend(int width, int height);
  ~SdlBackend() override;
  bool ok() const { return window_ != nullptr; }

  int width() const override { return w_; }
  int height() const override { return h_; }
  bool pump(InputSink& sink) override;
  void present(cairo_surface_t* frame) override;
  double now() const override { return clock_.now(); }
  void waitUntil(double ms) override;

 private:
  void updateSize();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;        // drawable size in pixels
  int winW_ = 0, winH_ = 0;  // window size in screen coordinates
  RealClock clock_;
};
