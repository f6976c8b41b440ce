// Opening the players dialog at 1080×1920 as the players choice does, `showPlayersDialog` and the
// first two frames drawn with the dialog on the stage (target: 30 ms or less). "First" is the
// first opening in the app's life (a new game each time, made outside the timing), which also
// draws the window into its bitmap at the shown scale; "again" is every later opening, which only
// shows it.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "game/Vexilune.h"
#include "game/results/PlayersDialog.h"
#include "game/results/SubmitButton.h"
#include "runtime/Application.h"
#include "runtime/time/Scheduler.h"

namespace {

// Shows the dialog and draws two frames.
void open(BenchGame& bench) {
  Vexilune::menuStatus = "inGame";
  bench.game->showPlayersDialog();
  for (int frame = 0; frame < 2; ++frame) {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    benchmark::DoNotOptimize(bench.app.renderIfDirty());
  }
}

void BM_OpenPlayersDialogFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchGame>("vexilune-bench-players");
    state.ResumeTiming();
    open(*bench);
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
}

void BM_OpenPlayersDialogAgain(benchmark::State& state) {
  BenchGame bench("vexilune-bench-players");
  for (auto _ : state) {
    open(bench);
    state.PauseTiming();
    Scheduler::instance().advance(PlayersDialog::kCheckMs);
    bench.game->playersDialog().okayButton().dispatch("interaction");
    Scheduler::instance().advance(1000);
    bench.app.renderIfDirty();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OpenPlayersDialogFirst)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_OpenPlayersDialogAgain)->Unit(benchmark::kMillisecond);

}  // namespace
