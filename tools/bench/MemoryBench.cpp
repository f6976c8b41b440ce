// Memory held by the app at 1080×1920: resident size after one whole one-player game and after
// twenty in the same process (a fresh controller each), and the bytes of kept rasters before and
// after a theme switch. Resident sizes are read from /proc/self/status after malloc_trim, so
// freed heap the allocator merely kept does not count. Growth beyond the raster budget is a leak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameArt.h"
#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "runtime/Application.h"
#include "runtime/device/Services.h"
#include "runtime/display/Renderer.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"
#include "tools/bench/BenchGame.h"

namespace {

double residentMiB() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double mib(std::size_t bytes) { return double(bytes) / (1 << 20); }

struct Session : BenchGame {
  Session() : BenchGame("vexilune-memory-bench", false) {}
  bool begin() {
    game = make<Vexilune>(640, 1136, make<Sprite>());
    root->addChild(game);
    if (!game->overlay()->bigButton() || !game->tasten) return false;
    game->overlay()->bigButton()->dispatch("interaction");
    step(400);
    return true;
  }
  void step(double ms) {
    Scheduler::instance().advance(ms);
    app.renderIfDirty();
  }
  int words = 0;
  // Taps letters in alphabet order, word after word, until the figure hangs.
  void playToTheEnd() {
    for (int guard = 0; guard < 40; ++guard) {
      ++words;
      for (char16_t c = u'A'; c <= u'Z' && !Hangman::stepping; ++c) {
        auto key = game->tasten->key(c);
        if (!key || !key->enabled()) continue;
        Event click(events::kClick, true);
        key->dispatchEvent(click);
        step(700);
      }
      step(3000);
      if (!game->menuRow->shown(game->menuRow->continueButton())) break;  // hanged: the game is over
      game->menuRow->continueButton()->dispatch("interaction");
      step(400);
    }
  }
  void end() {
    root->removeChild(game);
    game.reset();
    step(100);
  }
};

void BM_ResidentAfterWholeGames(benchmark::State& state) {
  for (auto _ : state) {
    Session s;
    double afterOne = 0;
    for (int g = 1; g <= 20; ++g) {
      if (!s.begin()) {
        state.SkipWithError("the board artwork is missing");
        return;
      }
      s.playToTheEnd();
      s.end();
      if (g == 1) afterOne = residentMiB();
    }
    state.counters["rss_after_1_MiB"] = afterOne;
    state.counters["rss_after_20_MiB"] = residentMiB();
    state.counters["words"] = s.words;
    state.counters["raster_MiB"] = mib(Renderer::rasterStats().bytes);
    state.counters["raster_budget_MiB"] = mib(Renderer::rasterStats().budget);
  }
}
BENCHMARK(BM_ResidentAfterWholeGames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RastersAroundAThemeSwitch(benchmark::State& state) {
  for (auto _ : state) {
    Session s;
    if (!s.begin()) {
      state.SkipWithError("the board artwork is missing");
      return;
    }
    s.app.renderNow();
    state.counters["raster_before_MiB"] = mib(Renderer::rasterStats().bytes);
    Settings::theme = Settings::theme == "1" ? "0" : "1";
    Settings::presentTheme = s.game->settingsScreen()->themeObject(Settings::theme);
    s.game->dispatch("newTheme");
    s.step(400);
    s.app.renderNow();
    state.counters["raster_after_MiB"] = mib(Renderer::rasterStats().bytes);
    state.counters["rasters_after"] = double(Renderer::rasterStats().count);
    s.end();
  }
}
BENCHMARK(BM_RastersAroundAThemeSwitch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
