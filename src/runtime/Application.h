// Application: the one loop of the app. Each pass takes the backend's input and turns it into the
// game's events, runs the scheduler up to the clock's time (timers, tweens, per-frame work, sound
// and network polling), and draws and presents the display tree when anything visible changed.
// The same object serves the desktop (real clock, SDL window) and the headless runner (virtual
// clock, screenshots).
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
  void key(int keyCode, bool down);
  void textInput(const Text& t);
  void setActive(bool active);  // "activate" / "deactivate" on the stage
  void resize(int w, int h);

  // Draws the stage into the frame surface if anything changed; returns whether it drew.
  bool renderIfDirty();
  // Draws now, whatever changed (screenshots).
  void renderNow();
  cairo_surface_t* frame() const { return frame_.get(); }  // lent
  bool writePng(const std::string& path);

  // The desktop loop: runs until the backend reports quit. Deactivate is delivered before the end.
  int run(Backend& backend);
  void requestQuit() { quit_ = true; }

 private:
  std::shared_ptr<Stage> stage_;
  PointerRouter pointer_;
  cairo::SurfacePtr frame_;
  Scheduler::Hook soundPoll_;                   // released with the app
  std::vector<Renderer::PaintRecord> painted_;  // what the frame surface shows now
  bool active_ = true;
  bool quit_ = false;
};
