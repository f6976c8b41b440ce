// Application: the one loop of the app. Each pass runs the scheduler up to the clock's time
// (timers, tweens, per-frame work, sound and network polling), takes the backend's input and
// turns it into the game's events, draws what changed of the display tree and hands the damaged
// rectangles to the backend to present, then sleeps until the scheduler's next due time or
// input: a still screen sleeps without waking. The same object serves the desktop (real clock,
// SDL window) and the headless runner (virtual clock, screenshots).
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/Backend.h"
#include "runtime/display/CairoHandles.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/PointerRouter.h"
#include "runtime/time/Scheduler.h"

class Application {
 public:
  Application(int width, int height);
  ~Application();

  static Application* current();
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  PointerRouter& pointer() { return pointer_; }

  // Input, as a backend or a script reports it.
  void pointerDown(double x, double y) { pointer_.down(x, y); }
  void pointerMove(double x, double y) { pointer_.move(x, y); }
  void pointerUp(double x, double y) { pointer_.up(x, y); }
  void wheel(double x, double y, int delta) { pointer_.wheel(x, y, delta); }
  void key(int keyCode, bool down);
  void textInput(const Text& t);
  void setActive(bool active);  // "activate" / "deactivate" on the stage
  void resize(int w, int h);

  // Draws the stage into the frame surface if anything changed; returns whether it drew. What
  // it drew is in damage().
  bool renderIfDirty();
  // Draws now, whatever changed (screenshots).
  void renderNow();
  // The surface the stage was last drawn into, and what changed in it.
  cairo_surface_t* frame() const { return drawnInto_ ? drawnInto_ : frame_.get(); }  // lent
  const DamageRegion& damage() const { return damage_; }
  bool writePng(const std::string& path);

  // One pass of the loop: time, input, drawing and presenting. Returns the time on the backend's
  // clock when the next pass is due (infinity: only input can bring work).
  double step(Backend& backend);
  // The desktop loop: runs until the backend reports quit. Deactivate is delivered before the end.
  int run(Backend& backend);
  void requestQuit() { quit_ = true; }

 private:
  // Starts or stops the backend's text input as an input field gains or loses the focus.
  void followTextInput(Backend& backend);
  // The surface to draw into, the stage's size: the backend's own when it gave one.
  cairo_surface_t* surfaceForStage();

  std::shared_ptr<Stage> stage_;
  PointerRouter pointer_;
  InputSink sink_;
  cairo::SurfacePtr frame_;                     // the frame when the backend gives no surface
  cairo::SurfacePtr target_;                    // the backend's surface (a reference of ours)
  cairo_surface_t* drawnInto_ = nullptr;        // the surface that holds the last frame (lent)
  Scheduler::Hook soundPoll_;                   // released with the app
  std::vector<Renderer::PaintRecord> painted_;  // what the frame surface shows now
  DamageRegion damage_;
  std::weak_ptr<DisplayObject> textInputField_;  // the field the backend's text input is for
  bool textInputOn_ = false;
  bool active_ = true;
  bool quit_ = false;
};
