// The word dialog at 1080×1920. BM_OpenWordDialog: a new two-player game asking the setter for the
// first word, as the continue button asks for every next one (the board laid anew, the fader and
// the dialog put up, its fields set up), and the first two frames drawn (target: 30 ms or less).
// The dialog's window is drawn for that scale at its first showing (the first iteration); later
// openings only show it. BM_OpenWordDialogFirst is that first opening in the app's life (a new
// game each time, made outside the timing), which also draws the window into its bitmap.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/Settings.h"
#include "game/results/WordDialog.h"
#include "tools/bench/BenchGame.h"

namespace {

// Starts a two-player word and draws two frames.
void open(BenchGame& bench) {
  bench.game->replay();
  for (int frame = 0; frame < 2; ++frame) {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    benchmark::DoNotOptimize(bench.app.renderIfDirty());
  }
}

void BM_OpenWordDialogFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchGame>("vexilune-bench-worddialog-first");
    Settings::uppercase = true;
    state.ResumeTiming();
    open(*bench);
    state.PauseTiming();
    Settings::uppercase = false;
    bench.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWordDialogFirst)->Unit(benchmark::kMillisecond);

void BM_OpenWordDialog(benchmark::State& state) {
  BenchGame bench("vexilune-bench-worddialog");
  Application& app = bench.app;
  const std::shared_ptr<Vexilune>& game = bench.game;
  Settings::uppercase = true;
  for (auto _ : state) {
    open(bench);
    state.PauseTiming();
    game->removeChild(game->wordDialog);
    game->mainScreen(true);
    Scheduler::instance().advance(900);
    app.renderIfDirty();
    state.ResumeTiming();
  }
  Settings::uppercase = false;
}
BENCHMARK(BM_OpenWordDialog)->Unit(benchmark::kMillisecond);

}  // namespace
