#include "runtime/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/backend/StageFit.h"
#include "runtime/events/Event.h"
#include "runtime/text/Text.h"

namespace {

bool set(const char* v) { return v && *v; }

// SDL's own drivers that show nothing: used only when SDL_VIDEODRIVER asks for them.
bool invisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

constexpr const char* kHeadlessHint = "; `vexilune --headless --script FILE` runs without a display";

}  // namespace

SdlBackend::SdlBackend(int width, int height) {
  bool driverAsked = set(SDL_getenv("SDL_VIDEODRIVER"));
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  std::string named = std::string("\"") + (set(display) ? display : "") +
                      (set(display) && set(wayland) ? "\" or \"" : "") + (set(wayland) ? wayland : "") + "\"";
#if defined(__unix__) && !defined(__APPLE__)
  if (!driverAsked) {
    if (!set(display) && !set(wayland)) {
      error_ =
          std::string("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kHeadlessHint;
      return;
    }
    // Only the kinds of display that are there: SDL would otherwise go on to its invisible driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, set(display) && set(wayland) ? "x11,wayland" : set(display) ? "x11" : "wayland");
  }
#endif
  // The window surface is the screen's own memory (X11 shared memory, say); without this hint SDL
  // would put an OpenGL texture behind it, which without a GPU is a slow software emulation.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = "cannot open the display " + named + " (" + SDL_GetError() + ")" + kHeadlessHint;
    return;
  }
  videoUp_ = true;
  if (!driverAsked && invisibleDriver(SDL_GetCurrentVideoDriver())) {
    error_ = "cannot open the display " + named + kHeadlessHint;
    return;
  }
  if (width <= 0 || height <= 0) {
    // As large as the usable area allows, up to 640×1136, keeping the 640:1136 shape.
    SDL_Rect usable{0, 0, 640, 1136};
    SDL_GetDisplayUsableBounds(0, &usable);
    double maxH = std::max(200.0, usable.h - 40.0);  // leave room for the window's title bar
    double h = std::min(1136.0, maxH);
    double w = h * 640.0 / 1136.0;
    if (w > usable.w) {
      w = usable.w;
      h = w * 1136.0 / 640.0;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
  }
  window_.reset(SDL_CreateWindow("Vexilune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    error_ = std::string("cannot open a window (") + SDL_GetError() + ")" + kHeadlessHint;
    return;
  }
  acquireSurface();
  if (!windowSurface_) {
    // No window surface on this platform: a renderer it is.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  // SDL starts with text input on; it runs only while an input field has the focus.
  SDL_StopTextInput();
  updateSize();
  // The app's time starts with the window, not with the display's set-up before it: the splash
  // plays from its first frame, the one read ahead.
  clock_ = RealClock();
}

SdlBackend::~SdlBackend() {
  dropSurface();
  texture_.reset();
  renderer_.reset();
  window_.reset();
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::updateSize() {
  SDL_GetWindowSize(window_.get(), &winW_, &winH_);
  if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &drawW_, &drawH_);
  else SDL_GetWindowSizeInPixels(window_.get(), &drawW_, &drawH_);
  stage_ = StageFit::fit(drawW_, drawH_);
}

void SdlBackend::acquireSurface() {
  dropSurface();
  windowSurface_ = SDL_GetWindowSurface(window_.get());
  if (!windowSurface_) return;
  drawW_ = windowSurface_->w;
  drawH_ = windowSurface_->h;
  stage_ = StageFit::fit(drawW_, drawH_);
  SDL_FillRect(windowSurface_, nullptr, SDL_MapRGB(windowSurface_->format, 0, 0, 0));
  wholeWindow_ = true;
  copyAll_ = true;
  // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 and XRGB8888 are.
  Uint32 f = windowSurface_->format->format;
  if ((f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) || stage_.empty()) return;
  auto* pixels = static_cast<unsigned char*>(windowSurface_->pixels) + stage_.y * windowSurface_->pitch + stage_.x * 4;
  cairo::SurfacePtr s(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, stage_.width, stage_.height,
                                                          windowSurface_->pitch));
  if (cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS) stageCairo_ = std::move(s);
}

void SdlBackend::dropSurface() {
  if (stageCairo_) {
    // The loop may still hold it: finished, it can no longer reach the pixels SDL frees.
    cairo_surface_finish(stageCairo_.get());
    stageCairo_.reset();
  }
  windowSurface_ = nullptr;
}

cairo_surface_t* SdlBackend::stageSurface() {
  if (renderer_ || !window_) return nullptr;
  if (!windowSurface_) acquireSurface();
  return stageCairo_.get();
}

bool SdlBackend::toStage(int x, int y, double& sx, double& sy) const {
  double px = winW_ > 0 ? x * double(drawW_) / winW_ : x;
  double py = winH_ > 0 ? y * double(drawH_) / winH_ : y;
  sx = px - stage_.x;
  sy = py - stage_.y;
  return sx >= 0 && sy >= 0 && sx < stage_.width && sy < stage_.height;
}

bool SdlBackend::pump(InputSink& sink) {
  SDL_Event ev;
  // A press that began on the stage is followed to its end, held to the stage's edge: a button
  // pressed and then left over the black must not stay down.
  auto clamp = [&](double& x, double& y) {
    x = std::clamp(x, 0.0, std::max(0.0, stage_.width - 1.0));
    y = std::clamp(y, 0.0, std::max(0.0, stage_.height - 1.0));
  };
  while (SDL_PollEvent(&ev)) {
    double x, y;
    switch (ev.type) {
      case SDL_QUIT:
        sink.quit();
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && toStage(ev.button.x, ev.button.y, x, y)) {
          pressed_ = true;
          sink.pointerDown(x, y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          bool inside = toStage(ev.button.x, ev.button.y, x, y);
          if (!inside && !pressed_) break;
          clamp(x, y);
          pressed_ = false;
          sink.pointerUp(x, y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (toStage(ev.motion.x, ev.motion.y, x, y) || pressed_) {
          clamp(x, y);
          sink.pointerMove(x, y);
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        int delta = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        if (delta != 0 && sink.wheel && toStage(mx, my, x, y)) sink.wheel(x, y, delta);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = ev.type == SDL_KEYDOWN;
        SDL_Keycode k = ev.key.keysym.sym;
        int code = 0;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) code = keys::kBack;
        else if (k == SDLK_MENU || k == SDLK_F10 || k == SDLK_APPLICATION) code = keys::kMenu;
        else if (k == SDLK_LEFT) code = keys::kLeft;
        else if (k == SDLK_RIGHT) code = keys::kRight;
        else if (k == SDLK_UP) code = keys::kUp;
        else if (k == SDLK_DOWN) code = keys::kDown;
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) code = keys::kEnter;
        else if (k == SDLK_BACKSPACE) code = keys::kBackspace;
        else if (k >= SDLK_a && k <= SDLK_z) code = 'A' + (k - SDLK_a);
        else if (k >= SDLK_0 && k <= SDLK_9) code = '0' + (k - SDLK_0);
        if (code) sink.key(code, down);
        break;
      }
      case SDL_TEXTINPUT:
        sink.textInput(text::fromUtf8(ev.text.text));
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            sink.focus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            sink.focus(true);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            showAgain();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            dropSurface();  // SDL makes a new window surface for the new size
            updateSize();
            sink.resize(stage_.width, stage_.height);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

void SdlBackend::present(cairo_surface_t* frame, const DamageRegion& damage) {
  if (!frame) return;
  if (renderer_) {
    presentWithRenderer(frame, damage);
    return;
  }
  if (!windowSurface_) return;
  std::vector<SDL_Rect> rects;
  PixelRect frameRect{0, 0, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)};
  for (const auto& r : damage.rects()) {
    PixelRect c = r.intersected(frameRect).intersected({0, 0, stage_.width, stage_.height});
    if (!c.empty()) rects.push_back({c.x, c.y, c.width, c.height});
  }
  if (frame != stageCairo_.get()) {
    // A frame of the loop's own (a window surface of another pixel format): copy what changed.
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(frame), frameRect.width, frameRect.height, 32,
                                           cairo_image_surface_get_stride(frame), SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (copyAll_) {
      // A new window surface holds nothing of the frame yet, whatever the damage says.
      copyAll_ = false;
      PixelRect all = frameRect.intersected({0, 0, stage_.width, stage_.height});
      rects.assign(1, SDL_Rect{all.x, all.y, all.width, all.height});
    }
    for (SDL_Rect r : rects) {
      SDL_Rect dst{r.x + stage_.x, r.y + stage_.y, r.w, r.h};
      SDL_BlitSurface(src, &r, windowSurface_, &dst);
    }
    SDL_FreeSurface(src);
  }
  if (wholeWindow_) {
    wholeWindow_ = false;
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  for (SDL_Rect& r : rects) {
    r.x += stage_.x;
    r.y += stage_.y;
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

void SdlBackend::showAgain() {
  if (renderer_) {
    if (!texture_) return;
    SDL_Rect dst{stage_.x, stage_.y, stage_.width, stage_.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());
  } else if (windowSurface_ && !wholeWindow_) {
    SDL_UpdateWindowSurface(window_.get());
  }
}

void SdlBackend::showStill(cairo_surface_t* still) {
  cairo_surface_t* target = stageSurface();
  if (!target || !still) return;
  {
    cairo::ContextPtr cr = cairo::makeContext(target);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), still, 0, 0);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(target);
  wholeWindow_ = false;
  SDL_UpdateWindowSurface(window_.get());
}

void SdlBackend::presentWithRenderer(cairo_surface_t* frame, const DamageRegion& damage) {
  int fw = cairo_image_surface_get_width(frame), fh = cairo_image_surface_get_height(frame);
  int tw = 0, th = 0;
  if (texture_) SDL_QueryTexture(texture_.get(), nullptr, nullptr, &tw, &th);
  bool fresh = !texture_ || tw != fw || th != fh;
  if (fresh) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fw, fh));
  }
  if (!texture_) return;
  auto* data = cairo_image_surface_get_data(frame);
  int stride = cairo_image_surface_get_stride(frame);
  if (fresh) {
    SDL_UpdateTexture(texture_.get(), nullptr, data, stride);
  } else {
    for (const auto& r : damage.rects()) {
      PixelRect c = r.intersected({0, 0, fw, fh});
      if (c.empty()) continue;
      SDL_Rect sr{c.x, c.y, c.width, c.height};
      SDL_UpdateTexture(texture_.get(), &sr, data + c.y * stride + c.x * 4, stride);
    }
  }
  showAgain();
}

void SdlBackend::setTextInput(bool on, const PixelRect& area) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  // Stage pixels to window coordinates, for the input method's window.
  const double sx = drawW_ > 0 ? static_cast<double>(winW_) / drawW_ : 1;
  const double sy = drawH_ > 0 ? static_cast<double>(winH_) / drawH_ : 1;
  SDL_Rect r{static_cast<int>((stage_.x + area.x) * sx), static_cast<int>((stage_.y + area.y) * sy),
             static_cast<int>(area.width * sx), static_cast<int>(area.height * sy)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void SdlBackend::waitUntil(double ms) {
  double wait = ms - now();
  if (wait <= 0) return;
  // Nothing due: sleep until input, with no wake-up in between.
  if (!std::isfinite(wait)) SDL_WaitEvent(nullptr);
  else SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(wait, 86400000.0))));
}
