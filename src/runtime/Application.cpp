#include "runtime/Application.h"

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
  // Finished sounds report back on the game's thread, once per tick.
  soundPoll_ = Scheduler::instance().addTickHook([](double now) { media::AudioEngine::current().poll(now); });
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

void Application::renderNow() {
  int w = std::max(1, stage_->stageWidth()), h = std::max(1, stage_->stageHeight());
  if (!matches(frame_.get(), w, h)) frame_ = cairo::makeImage(w, h);
  Renderer::renderStageDamage(cairo::makeContext(frame_.get()).get(), *stage_, painted_, true);
  cairo_surface_flush(frame_.get());
}

bool Application::renderIfDirty() {
  int w = std::max(1, stage_->stageWidth()), h = std::max(1, stage_->stageHeight());
  if (!matches(frame_.get(), w, h)) {
    renderNow();
    return true;
  }
  if (!stage_->needsRedraw()) return false;
  // Only what changed is drawn again; a change nobody can see draws and presents nothing.
  bool drew = Renderer::renderStageDamage(cairo::makeContext(frame_.get()).get(), *stage_, painted_, false);
  if (drew) cairo_surface_flush(frame_.get());
  return drew;
}

bool Application::writePng(const std::string& path) {
  renderNow();
  return cairo_surface_write_to_png(frame_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

int Application::run(Backend& backend) {
  InputSink sink;
  sink.pointerDown = [this](double x, double y) { pointerDown(x, y); };
  sink.pointerMove = [this](double x, double y) { pointerMove(x, y); };
  sink.pointerUp = [this](double x, double y) { pointerUp(x, y); };
  sink.key = [this](int k, bool d) { key(k, d); };
  sink.textInput = [this](const Text& t) { textInput(t); };
  sink.focus = [this](bool a) { setActive(a); };
  sink.resize = [this](int w, int h) { resize(w, h); };
  sink.quit = [this] { quit_ = true; };
  Scheduler& sched = Scheduler::instance();
  while (!quit_) {
    if (!backend.pump(sink)) quit_ = true;
    if (quit_) break;
    sched.runUntil(backend.now(), true);
    if (renderIfDirty()) backend.present(frame_.get());
    double next = (std::floor(sched.now() / Scheduler::kFrameMs) + 1) * Scheduler::kFrameMs;
    backend.waitUntil(next);
  }
  // Closing the window: the game hears deactivate and saves before the app ends.
  setActive(false);
  return 0;
}
