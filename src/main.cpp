// The program: picks the backend from the command line and runs the game's loop.
//   vexilune [--size WxH] [--data-dir DIR] [--no-device-extension] [--seed N]
//   vexilune --headless [--size WxH] --script FILE [--shots DIR] [--data-dir DIR] ...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/VexiluneMain.h"
#include "runtime/Application.h"
#include "runtime/CommandLine.h"
#include "runtime/Random.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/backend/FirstFrameCache.h"
#include "runtime/backend/headless/ScriptRunner.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/device/Services.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/media/SdlAudioEngine.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
  std::string error;
  std::optional<CommandLine> options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "vexilune: " << error << "\n" << CommandLine::usage();
    return 2;
  }
  if (options->help) {
    std::cerr << CommandLine::usage();
    return 0;
  }
  const bool headless = options->headless;
  int w = options->width, h = options->height;
  if (!options->deviceExtension) device::setExtensionsEnabled(false);
  if (options->seed) Random::seed(*options->seed);
  if (!options->dataDir.empty()) storage::Storage::setDataDir(options->dataDir);

  if (headless) {
    if (w == 0 && h == 0) {
      w = static_cast<int>(VexiluneMain::kDesignWidth);
      h = static_cast<int>(VexiluneMain::kTallHeight);
    }
    std::ifstream in(options->script);
    Application app(w, h);
    app.stage().addChild(make<VexiluneMain>());
    ScriptRunner runner(app, options->shots);
    return runner.run(in);
  }

#if defined(__GLIBC__)
  // One heap for every thread: the few short-lived threads (the art read ahead, SDL's) would
  // otherwise each leave a heap of their own behind, mostly free but never returned.
  mallopt(M_ARENA_MAX, 1);
#endif
  // The splash's art is read while the window opens (the display's answers take a while).
  auto splashArt = ArtLibrary::instance().readAhead(VexiluneMain::kSplashSymbol);
  SdlBackend backend(w, h);
  auto splash = splashArt.get();
  ArtLibrary::instance().adopt(VexiluneMain::kSplashSymbol, splash);
  if (!backend.ok()) {
    std::cerr << "vexilune: " << backend.error() << "\n";
    return 1;
  }
  // The splash art takes tens of milliseconds to draw: the frame kept from the last start shows at
  // once, and the first frame drawn is kept for the next.
  std::error_code noExe;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", noExe);
  FirstFrameCache firstFrame(
      storage::Storage::dataDir() / "cache",
      FirstFrameCache::keyOf(
          backend.width(), backend.height(),
          {noExe ? argv[0] : exe, ArtLibrary::instance().dir() / (std::string(VexiluneMain::kSplashSymbol) + ".svg")}));
  bool shown = false;
  if (auto still = firstFrame.load(backend.width(), backend.height())) {
    backend.showStill(still.get());
    shown = true;
  }
  media::AudioEngine::install(std::make_unique<media::SdlAudioEngine>());
  int code;
  {
    Application app(backend.width(), backend.height());
    app.stage().addChild(make<VexiluneMain>());
    splash.reset();  // the splash clip holds its art now, and lets it go with itself
    app.step(backend);
    if (!shown && app.frame()) firstFrame.store(app.frame());
    code = app.run(backend);
  }
  media::AudioEngine::shutdown();
  return code;
}
