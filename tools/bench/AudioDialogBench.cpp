// A frame of the audio dialog while a volume knob is dragged, at 1080×1920: the knob follows the
// finger, the live volume is applied and the frame is drawn. The counter "flushes" counts the
// storage flushes of "soundVol4" per dragged frame (renames onto its file, seen by inotify): a
// drag flushes only when the knob is let go, so it stays 0. For comparison, the cost of one flush
// of the volumes, which a flush on every frame of a drag would add to each frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "audio/AudioDialog.h"
#include "audio/VolumeControl.h"
#include "runtime/Application.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FileReplaceCounter.h"

namespace {

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vexilune-bench-audio-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  storage::Storage::resetForTests();
  storage::Storage::setDataDir(pattern);
  AudioDialog::resetForTests();
  return pattern;
}

void BM_AudioDialogDragFrame(benchmark::State& state) {
  auto dir = freshFolder();
  Scheduler::instance().reset();
  Application app(1080, 1920);
  auto root = make<Sprite>();
  root->setScaleX(1080 / 640.0);
  root->setScaleY(1920 / 1136.0);
  app.stage().addChild(root);
  Sprite controller;
  auto dialog = make<AudioDialog>(controller);
  dialog->setPosition(320, (1136 - dialog->height2()) / 2);
  root->addChild(dialog);
  Scheduler::instance().advance(600);
  app.renderIfDirty();
  FileReplaceCounter flushes(dir, "soundVol4.json");
  Rect b = dialog->musicSlider()->knob()->getBounds(nullptr);
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  app.pointerDown(x, y);
  double dx = 0, step = 1;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Back and forth over 600 px of the stage, one pixel a frame.
    if (dx >= 600 || dx < 0) step = -step;
    dx += step;
    app.pointerMove(x + dx, y);
    Scheduler::instance().advance(Scheduler::kFrameMs);
    app.renderIfDirty();
    ++frames;
  }
  state.counters["flushes"] = benchmark::Counter(flushes.count() / double(std::max<std::int64_t>(frames, 1)));
  app.pointerUp(x + dx, y);
  Scheduler::instance().advance(Scheduler::kFrameMs);
  dialog.reset();
  root.reset();
  Scheduler::instance().reset();
  AudioDialog::resetForTests();
  storage::Storage::resetForTests();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AudioDialogDragFrame)->Unit(benchmark::kMicrosecond);

void BM_FlushVolumes(benchmark::State& state) {
  auto dir = freshFolder();
  for (auto _ : state) {
    if (!AudioDialog::setMusicVolume(0.25)) state.SkipWithError("flush failed");
  }
  AudioDialog::resetForTests();
  storage::Storage::resetForTests();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FlushVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace
