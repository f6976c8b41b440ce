// The program: picks the backend from the command line and runs the game's loop.
//   vexilune [--size WxH] [--data-dir DIR] [--no-device-extension] [--seed N]
//   vexilune --headless [--size WxH] --script FILE [--shots DIR] [--data-dir DIR] ...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/VexiluneMain.h"
#include "runtime/Application.h"
#include "runtime/Random.h"
#include "runtime/backend/headless/ScriptRunner.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/device/Services.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/media/SdlAudioEngine.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

namespace {

void usage() {
  std::cerr << "usage: vexilune [--size WxH] [--data-dir DIR] [--no-device-extension] [--seed N]\n"
               "       vexilune --headless [--size WxH] --script FILE [--shots DIR] [--data-dir DIR]\n"
               "                [--no-device-extension] [--seed N]\n";
}

bool parseSize(const char* s, int& w, int& h) {
  return std::sscanf(s, "%dx%d", &w, &h) == 2 && w >= 0 && h >= 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  int w = 0, h = 0;
  std::string script, shots = ".", dataDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << name << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") headless = true;
    else if (a == "--size") {
      if (!parseSize(value("--size"), w, h)) {
        usage();
        return 2;
      }
    } else if (a == "--script") script = value("--script");
    else if (a == "--shots") shots = value("--shots");
    else if (a == "--data-dir") dataDir = value("--data-dir");
    else if (a == "--no-device-extension") device::setExtensionsEnabled(false);
    else if (a == "--seed") Random::seed(std::strtoull(value("--seed"), nullptr, 10));
    else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      usage();
      return 2;
    }
  }
  if (!dataDir.empty()) storage::Storage::setDataDir(dataDir);

  if (headless) {
    if (w == 0 && h == 0) {
      w = static_cast<int>(VexiluneMain::kDesignWidth);
      h = static_cast<int>(VexiluneMain::kTallHeight);
    }
    std::ifstream in(script);
    if (script.empty() || !in) {
      std::cerr << "vexilune: --headless needs a readable --script file\n";
      return 2;
    }
    Application app(w, h);
    app.stage().addChild(make<VexiluneMain>());
    ScriptRunner runner(app, shots);
    return runner.run(in);
  }

  SdlBackend backend(w, h);
  if (!backend.ok()) {
    std::cerr << "vexilune: cannot open a window (is there a display?)\n";
    return 1;
  }
  media::AudioEngine::install(std::make_unique<media::SdlAudioEngine>());
  int code;
  {
    Application app(backend.width(), backend.height());
    app.stage().addChild(make<VexiluneMain>());
    code = app.run(backend);
  }
  media::AudioEngine::shutdown();
  return code;
}
