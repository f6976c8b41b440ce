// The settings screen at 1080×1920. BM_OpenSettings: opening it as the context menu's entry does,
// `showSettings` and the first two frames drawn with the screen on the stage (target: 30 ms or
// less). The window is drawn for that scale at the first opening (the first iteration), which also
// rasterises the window's artwork once; later openings only show it. BM_DrawSettingsWindow is the
// cost of drawing it again (labelling the screen, as a language change does) once it has been
// drawn and the artwork's rasters are made. BM_OpenAudioDialog: the first opening of the
// audio dialog from the settings screen's audio row (the dialog draws its window into its bitmap at
// the scale it is shown at, then the first two frames), with no raster of its artwork made before.
#include <benchmark/benchmark.h>

#include "audio/AudioDialog.h"
#include "game/Settings.h"
#include "runtime/display/RasterStore.h"
#include "tools/bench/BenchGame.h"

namespace {

enum class Measure { OpenSettings, DrawWindow, OpenAudio };

void drawTwoFrames(Application& app) {
  for (int frame = 0; frame < 2; ++frame) {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    benchmark::DoNotOptimize(app.renderIfDirty());
  }
}

// The audio dialog drawn anew on its next opening, as on its first: drawn off the stage again
// (as a language change does) and no raster of its artwork kept; the settings screen's own rasters
// are made again before the clock runs.
void forgetAudioDialog(Application& app, Vexilune& game) {
  game.dispatch("newLanguage");
  RasterStore::instance().clear();
  app.renderNow();
}

void settingsScreen(benchmark::State& state, Measure measure) {
  BenchGame bench("vexilune-bench-settings");
  Application& app = bench.app;
  const std::shared_ptr<Vexilune>& game = bench.game;
  Settings& screen = *game->settingsScreen();
  if (measure == Measure::DrawWindow) screen.redrawBase();  // labelling draws a window once drawn
  if (measure == Measure::OpenAudio) {
    Vexilune::menuStatus = "inGame";
    game->showSettings();
    Scheduler::instance().advance(700);
    app.renderIfDirty();
  }
  for (auto _ : state) {
    if (measure == Measure::DrawWindow) {
      screen.init();
      continue;
    }
    if (measure == Measure::OpenAudio) {
      state.PauseTiming();
      forgetAudioDialog(app, *game);
      state.ResumeTiming();
      screen.chooseAudio();
      drawTwoFrames(app);
      state.PauseTiming();
      screen.audioDialog().parent()->removeChild(&screen.audioDialog());
      Scheduler::instance().advance(700);
      app.renderIfDirty();
      state.ResumeTiming();
      continue;
    }
    Vexilune::menuStatus = "inGame";
    game->showSettings();
    drawTwoFrames(app);
    state.PauseTiming();
    game->removeChild(game->settingsScreen()->self());
    game->mainScreen(true);
    Scheduler::instance().advance(700);
    app.renderIfDirty();
    state.ResumeTiming();
  }
}

void BM_OpenSettings(benchmark::State& state) { settingsScreen(state, Measure::OpenSettings); }
void BM_DrawSettingsWindow(benchmark::State& state) { settingsScreen(state, Measure::DrawWindow); }
void BM_OpenAudioDialog(benchmark::State& state) { settingsScreen(state, Measure::OpenAudio); }
BENCHMARK(BM_OpenSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSettingsWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAudioDialog)->Unit(benchmark::kMillisecond);

}  // namespace
