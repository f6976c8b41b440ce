// SdlBackend: the desktop window. A resizable portrait window (640:1136 by default, as large as the
// display's usable area allows up to 640×1136, or the size asked for), mouse and touch as the
// pointer, Escape as BACK, the menu key or F10 as MENU, typed text (SDL's text input runs only while
// an input field has the focus, so keys type nothing elsewhere), window focus and minimising as
// activate/deactivate, resizing, and presenting the damaged parts of the frame.
//
// The stage is the part of the window that StageFit gives (the rest is black and takes no input).
// The frame is drawn straight into the window's own surface where its pixel format is the
// frame's, and only the damaged rectangles go to the screen. No OpenGL: a software emulation of it
// costs far more than the copy, and a real GPU gains nothing on a few small rectangles a frame. A
// renderer is made only where the platform has no window surface. With no display to show the
// window on, the backend reports an error instead of falling back to an invisible one.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/backend/Backend.h"
#include "runtime/display/CairoHandles.h"
#include "runtime/time/Clock.h"

class SdlBackend : public Backend {
 public:
  // width/height 0: choose from the display.
  SdlBackend(int width, int height);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  bool ok() const { return window_ != nullptr; }
  // Why there is no window (one line), when !ok().
  const std::string& error() const { return error_; }

  int width() const override { return stage_.width; }
  int height() const override { return stage_.height; }
  bool pump(InputSink& sink) override;
  cairo_surface_t* stageSurface() override;
  void present(cairo_surface_t* frame, const DamageRegion& damage) override;
  double now() const override { return clock_.now(); }
  void waitUntil(double ms) override;
  void setTextInput(bool on, const PixelRect& area) override;
  // Puts a picture of the stage's size on the screen at once (a frame kept from the last start).
  void showStill(cairo_surface_t* still);

 private:
  void updateSize();
  // Takes the window surface (again, after a resize), blacks it, and wraps the stage part of it.
  void acquireSurface();
  void dropSurface();
  // Puts the last frame on the screen again, whole (the window was uncovered).
  void showAgain();
  void presentWithRenderer(cairo_surface_t* frame, const DamageRegion& damage);
  // A window position (screen coordinates) in stage pixels; false when it lies outside the stage.
  bool toStage(int x, int y, double& sx, double& sy) const;

  struct SdlFree {
    void operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const noexcept { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const noexcept { SDL_DestroyTexture(t); }
  };
  // Declared in the order they must go: the texture before its renderer, both before the window.
  std::unique_ptr<SDL_Window, SdlFree> window_;
  bool videoUp_ = false;
  SDL_Surface* windowSurface_ = nullptr;             // SDL's (lent); invalid after a resize
  cairo::SurfacePtr stageCairo_;                     // the stage part of windowSurface_, when drawable
  std::unique_ptr<SDL_Renderer, SdlFree> renderer_;  // only without a window surface
  std::unique_ptr<SDL_Texture, SdlFree> texture_;
  bool wholeWindow_ = true;    // the next present shows the whole window (the bars)
  bool copyAll_ = true;        // the next copy from the loop's own frame takes all of it
  bool pressed_ = false;       // a press began on the stage and has not ended
  PixelRect stage_;            // in drawable pixels
  int drawW_ = 0, drawH_ = 0;  // drawable size in pixels
  int winW_ = 0, winH_ = 0;    // window size in screen coordinates
  std::string error_;
  RealClock clock_;
};
