// Backend: what the platform gives the loop — a surface to draw the frame on, input, window focus
// and size, presenting the parts of the frame that changed, and sleeping until the next due time
// or input. The desktop backend is SDL2; the headless side has no window: a script drives the app
// on the virtual clock, and a recording backend keeps what the loop would have presented.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "runtime/display/DamageRegion.h"
#include "runtime/text/Text.h"

// What a backend reports, in the order it happened.
struct InputSink {
  std::function<void(double x, double y)> pointerDown, pointerMove, pointerUp;
  std::function<void(double x, double y, int delta)> wheel;
  std::function<void(int keyCode, bool down)> key;
  std::function<void(const Text&)> textInput;
  std::function<void(bool active)> focus;
  std::function<void(int w, int h)> resize;
  std::function<void()> quit;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The stage's size in pixels (pointer positions and frames are in stage pixels).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Takes the platform's input; returns false once the app should end.
  virtual bool pump(InputSink& sink) = 0;
  // A surface of width × height (ARGB32) that is the screen's own memory, for the loop to draw
  // straight into, or nullptr: the loop then draws into a frame of its own. Valid until the next
  // pump(); the loop asks again every pass and draws everything when the answer changes.
  virtual cairo_surface_t* stageSurface() { return nullptr; }
  // Shows the finished frame (width × height, ARGB32): only the pixels in `damage` changed since
  // the last present.
  virtual void present(cairo_surface_t* frame, const DamageRegion& damage) = 0;
  // The system's text input (keyboard layouts, input methods, on-screen keyboards) runs only while
  // an input field has the focus; `area` is the field's place in stage pixels, where an input
  // method puts its window. Backends with no text input of their own ignore it.
  virtual void setTextInput(bool /*on*/, const PixelRect& /*area*/) {}
  // Milliseconds on the backend's clock.
  virtual double now() const = 0;
  // Sleeps until `ms` on the backend's clock or until input arrives; an infinite `ms` waits for
  // input only.
  virtual void waitUntil(double ms) = 0;
};
