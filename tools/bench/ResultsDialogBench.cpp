// The results dialog over the board at 1080×1920: opening it (building it with its five panels and
// ten buttons, and the first frame with it on the stage), the first opening at a display scale,
// which also draws the window, and one frame while a name is typed into its field (a letter, or a
// backspace once the field is full). The counters of the typing frame: the pixels presented per
// frame, the name field's box on the stage, and the presented pixels outside that box widened by
// the compositor's 2 px margin (0: only the field is drawn again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "game/results/ResultsDialog.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "tools/bench/BenchBoard.h"

namespace {

std::shared_ptr<ResultsDialog> showDialog(BenchBoard& b) {
  auto d = make<ResultsDialog>(*b.game);
  d->setScale(ResultsDialog::kShownScale);
  d->setPosition(b.game->width() / 2, b.game->height() / 2);
  b.game->addChild(d);
  return d;
}

void openDialog(benchmark::State& state, bool firstAtScale) {
  BenchBoard b;
  b.build();
  Scheduler::instance().advance(400);
  b.app->renderNow();
  // The artwork is read once in a run; what is measured is each opening after that.
  showDialog(b)->dispose();
  for (auto _ : state) {
    if (firstAtScale) ResultsDialog::releaseWindow();
    auto d = showDialog(b);
    b.app->renderIfDirty();
    state.PauseTiming();
    b.game->removeChild(d.get());
    d->dispose();
    d.reset();
    b.app->renderIfDirty();
    state.ResumeTiming();
  }
}

void BM_OpenResultsDialog(benchmark::State& state) { openDialog(state, false); }
BENCHMARK(BM_OpenResultsDialog)->Unit(benchmark::kMillisecond);

void BM_OpenResultsDialogFirstAtScale(benchmark::State& state) { openDialog(state, true); }
BENCHMARK(BM_OpenResultsDialogFirstAtScale)->Unit(benchmark::kMillisecond);

void BM_ResultsDialogTypingFrame(benchmark::State& state) {
  BenchBoard b;
  b.build();
  auto d = showDialog(b);
  Scheduler::instance().advance(1500);  // faded in
  TextField& field = d->nameField();
  const Rect box = field.getBounds(&b.app->stage());
  b.app->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
  b.app->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
  // A first letter, and the name check that lights the label and turns Save on (not typing's work).
  b.app->textInput(u"W");
  Scheduler::instance().advance(1000);
  b.app->renderNow();
  double damaged = 0, outside = 0;
  const PixelRect allowed{static_cast<int>(std::floor(box.x)) - 2, static_cast<int>(std::floor(box.y)) - 2,
                          static_cast<int>(std::ceil(box.width)) + 5, static_cast<int>(std::ceil(box.height)) + 5};
  for (auto _ : state) {
    if (text::charCount(field.text()) >= ResultsDialog::kMaxNameChars) b.app->key(keys::kBackspace, true);
    else b.app->textInput(u"W");
    Scheduler::instance().advance(Scheduler::kFrameMs);
    b.app->renderIfDirty();
    for (const PixelRect& r : b.app->damage().rects()) {
      damaged += double(r.width) * r.height;
      const int x0 = std::max(r.x, allowed.x), x1 = std::min(r.right(), allowed.right());
      const int y0 = std::max(r.y, allowed.y), y1 = std::min(r.bottom(), allowed.bottom());
      const double inside = x1 > x0 && y1 > y0 ? double(x1 - x0) * (y1 - y0) : 0;
      outside += double(r.width) * r.height - inside;
    }
  }
  state.counters["damagePx"] = benchmark::Counter(damaged, benchmark::Counter::kAvgIterations);
  state.counters["fieldPx"] = box.width * box.height;
  state.counters["outsideFieldPx"] = benchmark::Counter(outside, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResultsDialogTypingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
