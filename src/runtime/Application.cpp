#include "runtime/Application.h"

#include <cmath>

#include "runtime/display/Renderer.h"
#include "runtime/display/TextField.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/time/Scheduler.h"

namespace {
Application* gApp = nullptr;
}

Application::Application(int width, int height) : stage_(std::make_shared<Stage>()), pointer_(*stage_) {
  gApp = this;
  stage_->resize(std::max(0, width), std::max(0, height));
  // Finished sounds report back on the game's thread, once per tick while a sound plays, and at
  // the tick that a song is due to end on.
  soundPoll_ = Scheduler::instance().addTickHook([](double now) { media::AudioEngine::current().poll(now); },
                                                 [] { return media::AudioEngine::current().busy(); },
                                                 [] { return media::AudioEngine::current().musicDueMs(); });
  sink_.pointerDown = [this](double x, double y) { pointerDown(x, y); };
  sink_.pointerMove = [this](double x, double y) { pointerMove(x, y); };
  sink_.pointerUp = [this](double x, double y) { pointerUp(x, y); };
  sink_.wheel = [this](double x, double y, int delta) { wheel(x, y, delta); };
  sink_.key = [this](int k, bool d) { key(k, d); };
  sink_.textInput = [this](const Text& t) { textInput(t); };
  sink_.focus = [this](bool a) { setActive(a); };
  sink_.resize = [this](int w, int h) { resize(w, h); };
  sink_.quit = [this] { quit_ = true; };
}

Application::~Application() {
  if (gApp == this) gApp = nullptr;
}

Application* Application::current() { return gApp; }

void Application::key(int keyCode, bool down) {
  std::shared_ptr<DisplayObject> target = stage_->focus();
  if (!target || !target->onStage()) target = stage_;
  KeyEvent e(down ? events::kKeyDown : events::kKeyUp, keyCode);
  e.target = target.get();
  target->dispatchEvent(e);
  // The focused input field edits itself unless a listener prevented it.
  if (down && !e.defaultPrevented() && keyCode == keys::kBackspace)
    if (auto* tf = dynamic_cast<TextField*>(target.get()); tf && tf->isInput()) tf->backspace();
}

void Application::textInput(const Text& t) {
  std::shared_ptr<DisplayObject> target = stage_->focus();
  if (!target || !target->onStage()) return;
  TextInputEvent e(t);
  e.target = target.get();
  target->dispatchEvent(e);
  if (!e.defaultPrevented())
    if (auto* tf = dynamic_cast<TextField*>(target.get()); tf && tf->isInput()) tf->typeText(t);
}

void Application::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  stage_->dispatch(active ? events::kActivate : events::kDeactivate);
}

void Application::resize(int w, int h) { stage_->resize(std::max(0, w), std::max(0, h)); }

namespace {
bool matches(cairo_surface_t* s, int w, int h) {
  return s && cairo_image_surface_get_width(s) == w && cairo_image_surface_get_height(s) == h;
}
}  // namespace

cairo_surface_t* Application::surfaceForStage() {
  int w = std::max(1, stage_->stageWidth()), h = std::max(1, stage_->stageHeight());
  if (matches(target_.get(), w, h)) return target_.get();
  if (!matches(frame_.get(), w, h)) {
    if (drawnInto_ == frame_.get()) drawnInto_ = nullptr;
    frame_ = cairo::makeImage(w, h);
  }
  return frame_.get();
}

void Application::renderNow() {
  cairo_surface_t* s = surfaceForStage();
  Renderer::renderStageDamage(cairo::makeContext(s).get(), *stage_, painted_, true, &damage_);
  cairo_surface_flush(s);
  drawnInto_ = s;
}

bool Application::renderIfDirty() {
  cairo_surface_t* s = surfaceForStage();
  if (s != drawnInto_) {
    renderNow();  // a surface that shows nothing yet, or another size
    return true;
  }
  if (!stage_->needsRedraw()) return false;
  // Only what changed is drawn again; a change nobody can see draws and presents nothing.
  bool drew = Renderer::renderStageDamage(cairo::makeContext(s).get(), *stage_, painted_, false, &damage_);
  if (drew) cairo_surface_flush(s);
  return drew;
}

bool Application::writePng(const std::string& path) {
  renderNow();
  return cairo_surface_write_to_png(frame(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Application::followTextInput(Backend& backend) {
  std::shared_ptr<DisplayObject> focus = stage_->focus();
  auto* field = dynamic_cast<TextField*>(focus.get());
  const bool want = field && field->isInput() && field->onStage();
  if (want == textInputOn_ && (!want || textInputField_.lock() == focus)) return;
  textInputOn_ = want;
  textInputField_ = want ? focus : nullptr;
  PixelRect area;
  if (want) {
    const Rect b = field->getBounds(stage_.get());
    area = {static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), static_cast<int>(std::ceil(b.width)),
            static_cast<int>(std::ceil(b.height))};
  }
  backend.setTextInput(want, area);
}

double Application::step(Backend& backend) {
  Scheduler& sched = Scheduler::instance();
  // The clock first: input may start timers and tweens, which count from now.
  sched.runUntil(backend.now(), true);
  if (!backend.pump(sink_)) quit_ = true;
  if (quit_) return sched.now();
  followTextInput(backend);
  if (cairo_surface_t* given = backend.stageSurface(); given != target_.get()) {
    // Held until the next change, so a new surface can never take the old one's address.
    if (drawnInto_ == target_.get()) drawnInto_ = nullptr;
    target_.reset(given ? cairo_surface_reference(given) : nullptr);
  }
  if (renderIfDirty()) backend.present(frame(), damage_);
  return sched.nextDue();
}

int Application::run(Backend& backend) {
  while (!quit_) {
    double next = step(backend);
    if (!quit_) backend.waitUntil(next);
  }
  // Closing the window: the game hears deactivate and saves before the app ends.
  setActive(false);
  return 0;
}
