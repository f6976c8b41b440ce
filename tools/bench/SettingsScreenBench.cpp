// The settings screen at 1080×1920. BM_OpenSettings: opening it as the context menu's entry does,
// `showSettings` and the first two frames drawn with the screen on the stage (target: 30 ms or
// less). The window was drawn for that scale when the controller reached the stage;
// BM_DrawSettingsWindow is the cost of drawing it again (labelling the screen, as a language change
// does) once the artwork's rasters are made; the first drawing, when the controller reaches the
// stage, also rasterises the window's artwork once.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "runtime/Application.h"
#include "runtime/time/Scheduler.h"

namespace {

void settingsScreen(benchmark::State& state, bool open) {
  BenchGame bench("vexilune-bench-settings");
  Application& app = bench.app();
  Vexilune* game = &bench.game();
  Settings& screen = *game->settingsScreen();
  for (auto _ : state) {
    if (!open) {
      screen.init();
      continue;
    }
    Vexilune::menuStatus = "inGame";
    game->showSettings();
    for (int frame = 0; frame < 2; ++frame) {
      Scheduler::instance().advance(Scheduler::kFrameMs);
      benchmark::DoNotOptimize(app.renderIfDirty());
    }
    state.PauseTiming();
    game->removeChild(game->settingsScreen()->self());
    game->mainScreen(true);
    Scheduler::instance().advance(700);
    app.renderIfDirty();
    state.ResumeTiming();
  }
}

void BM_OpenSettings(benchmark::State& state) { settingsScreen(state, true); }
void BM_DrawSettingsWindow(benchmark::State& state) { settingsScreen(state, false); }
BENCHMARK(BM_OpenSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSettingsWindow)->Unit(benchmark::kMillisecond);

}  // namespace
