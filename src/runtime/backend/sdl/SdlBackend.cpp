#include "runtime/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>

#include "runtime/events/Event.h"
#include "runtime/text/Text.h"

SdlBackend::SdlBackend(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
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
  window_ = SDL_CreateWindow("Vexilune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
  updateSize();
}

SdlBackend::~SdlBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::updateSize() {
  SDL_GetWindowSize(window_, &winW_, &winH_);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w_, &h_);
  else {
    w_ = winW_;
    h_ = winH_;
  }
}

bool SdlBackend::pump(InputSink& sink) {
  SDL_Event ev;
  auto px = [&](int x, int y, double& ox, double& oy) {
    ox = winW_ > 0 ? x * double(w_) / winW_ : x;
    oy = winH_ > 0 ? y * double(h_) / winH_ : y;
  };
  while (SDL_PollEvent(&ev)) {
    double x, y;
    switch (ev.type) {
      case SDL_QUIT:
        sink.quit();
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          px(ev.button.x, ev.button.y, x, y);
          sink.pointerDown(x, y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          px(ev.button.x, ev.button.y, x, y);
          sink.pointerUp(x, y);
        }
        break;
      case SDL_MOUSEMOTION:
        px(ev.motion.x, ev.motion.y, x, y);
        sink.pointerMove(x, y);
        break;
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
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateSize();
            sink.resize(w_, h_);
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

void SdlBackend::present(cairo_surface_t* frame) {
  if (!renderer_ || !frame) return;
  int fw = cairo_image_surface_get_width(frame), fh = cairo_image_surface_get_height(frame);
  int tw = 0, th = 0;
  if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
  if (!texture_ || tw != fw || th != fh) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fw, fh);
  }
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(frame), cairo_image_surface_get_stride(frame));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::waitUntil(double ms) {
  double wait = ms - now();
  if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(wait, 100.0))));
}
