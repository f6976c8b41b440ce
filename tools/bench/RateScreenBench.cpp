// Opening the rate prompt at 1080×1920 as the controller does at a due word: `showRateScreen`
// (the prompt's artwork read, its window, title and body drawn into the bitmap at the shown
// scale, both buttons rendered) and the first two frames drawn with the prompt on the stage
// (target: 30 ms or less).
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "game/RateScreen.h"
#include "game/Vexilune.h"
#include "game/results/SubmitButton.h"
#include "runtime/Application.h"
#include "runtime/time/Scheduler.h"

namespace {

void BM_OpenRatePrompt(benchmark::State& state) {
  BenchGame bench("vexilune-bench-rate");
  Vexilune& game = *bench.game;
  for (auto _ : state) {
    game.showRateScreen();
    for (int frame = 0; frame < 2; ++frame) {
      Scheduler::instance().advance(Scheduler::kFrameMs);
      benchmark::DoNotOptimize(bench.app.renderIfDirty());
    }
    state.PauseTiming();
    game.rateScreen()->cancelButton().dispatch("interaction");
    Scheduler::instance().advance(600);
    bench.app.renderIfDirty();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenRatePrompt)->Unit(benchmark::kMillisecond);

}  // namespace
