// Backend: what the platform gives the loop — a surface to draw the frame on, input, window focus
// and size, and presenting. The desktop backend is SDL2; the headless backend has no window and is
// driven by a script on the virtual clock.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "runtime/text/Text.h"

// What a backend reports, in the order it happened.
struct InputSink {
  std::function<void(double x, double y)> pointerDown, pointerMove, pointerUp;
  std::function<void(int keyCode, bool down)> key;
  std::function<void(const Text&)> textInput;
  std::function<void(bool active)> focus;
  std::function<void(int w, int h)> resize;
  std::function<void()> quit;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Takes the platform's input; returns false once the app should end.
  virtual bool pump(InputSink& sink) = 0;
  // Shows the finished frame (the surface is width × height, ARGB32).
  virtual void present(cairo_surface_t* frame) = 0;
  // Milliseconds on the backend's clock.
  virtual double now() const = 0;
  // Waits until `ms` on the backend's clock (or until input arrives).
  virtual void waitUntil(double ms) = 0;
};
