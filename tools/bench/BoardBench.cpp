// The board at 1080×1920: a frame while the gallows draws a step (only the new bit of line drawn
// and presented), a frame in which nothing moves, and building the controller with its stored
// options, both themes and the Italian word list.
#include <benchmark/benchmark.h>

#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/Vexilune.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Renderer.h"
#include "runtime/time/Scheduler.h"
#include "tools/bench/BenchBoard.h"

namespace {

void BM_GallowsStepFrame(benchmark::State& state) {
  BenchBoard b;
  b.build();
  if (!b.game->hangman || !b.game->overlay()->bigButton()) {
    state.SkipWithError("the board artwork is missing");
    return;
  }
  b.game->overlay()->bigButton()->dispatch("interaction");
  Scheduler::instance().advance(400);
  b.app->renderNow();
  b.game->hangman->diff = "0";
  b.game->hangman->fault();
  double damaged = 0;
  int updated = 0;
  for (auto _ : state) {
    if (!b.game->hangman->drawing()) {
      state.PauseTiming();
      b.game->hangman->reset(b.game.get());
      b.game->hangman->diff = "0";
      b.game->hangman->fault();
      state.ResumeTiming();
    }
    Scheduler::instance().advance(Scheduler::kFrameMs);
    benchmark::DoNotOptimize(b.app->renderIfDirty());
    damaged += Renderer::stats().damage.width * Renderer::stats().damage.height;
    updated += Renderer::stats().rastersUpdated;
  }
  state.counters["rasters"] = Renderer::stats().rastersMade;
  // Per frame: rasters of which only the changed part was drawn, and the pixels presented.
  state.counters["updated"] = benchmark::Counter(updated, benchmark::Counter::kAvgIterations);
  state.counters["damagePx"] = benchmark::Counter(damaged, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GallowsStepFrame)->Unit(benchmark::kMillisecond);

void BM_BoardIdleFrame(benchmark::State& state) {
  BenchBoard b;
  b.build();
  if (auto button = b.game->overlay()->bigButton()) button->dispatch("interaction");
  Scheduler::instance().advance(5000);
  b.app->renderNow();
  int drawn = 0;
  for (auto _ : state) {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    drawn += b.app->renderIfDirty();
  }
  state.counters["framesDrawn"] = drawn;
}
BENCHMARK(BM_BoardIdleFrame)->Unit(benchmark::kMicrosecond);

// The controller's constructor, cold: stored options, both themes parsed, the Italian list.
void BM_BuildControllerItalian(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ArtLibrary::instance().clear();  // a cold start: every symbol parsed anew
    BenchBoard b("it");
    state.ResumeTiming();
    b.game = make<Vexilune>(640, 1136, make<Sprite>());
    benchmark::DoNotOptimize(b.game.get());
    state.PauseTiming();
    b.game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildControllerItalian)->Unit(benchmark::kMillisecond)->Iterations(5);

// Then the first word on the stage: word choice, the blurred snapshot of the board behind the
// start overlay, and the first whole frame at 1080×1920 (every picture rasterised at device scale).
void BM_FirstWordAndFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ArtLibrary::instance().clear();
    BenchBoard b("it");
    b.game = make<Vexilune>(640, 1136, make<Sprite>());
    state.ResumeTiming();
    b.root->addChild(b.game);
    b.app->renderNow();
    state.PauseTiming();
    b.game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstWordAndFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
