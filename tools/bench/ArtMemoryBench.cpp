// What the artwork keeps in memory, in KiB of heap in use (glibc's count, after trimming). Each
// case runs once; the timing is of no interest.
//   BM_ArtHeldAfterStart   the program started at 640×1136 (splash, controller with both themes,
//                          the first frame drawn): startedKiB is what the start added to the heap,
//                          rasters included; cacheOnlyKiB the part only the art library's cache
//                          keeps (what clearing it gives back while the game is on the stage).
//   BM_SymbolHeld/NAME     one clip of each symbol of assets/art, with everything it places.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "game/GameArt.h"
#include "game/VexiluneMain.h"
#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

namespace {

double heapKiB() {
  malloc_trim(0);
  struct mallinfo2 mi = mallinfo2();
  return static_cast<double>(mi.uordblks + mi.hblkhd) / 1024;
}

void BM_ArtHeldAfterStart(benchmark::State& state) {
  for (auto _ : state) {
    Scheduler::instance().reset();
    ArtLibrary::instance().clear();
    auto dir = std::filesystem::temp_directory_path() / "vexilune-bench-memory";
    std::filesystem::remove_all(dir);
    storage::Storage::setDataDir(dir);
    device::setExtensionsEnabled(false);
    double before = heapKiB();
    {
      Application app(640, 1136);
      app.stage().addChild(make<VexiluneMain>());
      app.renderNow();
      Scheduler::instance().advance(4000);  // the splash ends, the controller is built
      app.renderNow();
      double started = heapKiB();
      ArtLibrary::instance().clear();
      state.counters["startedKiB"] = started - before;
      state.counters["cacheOnlyKiB"] = started - heapKiB();
    }
    Scheduler::instance().reset();
  }
}
BENCHMARK(BM_ArtHeldAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void symbolHeld(benchmark::State& state, const std::string& symbol) {
  GameArt::registerClasses();
  for (auto _ : state) {
    ArtLibrary::instance().clear();
    double before = heapKiB();
    auto clip = ArtLibrary::instance().make(symbol);
    state.counters["heldKiB"] = heapKiB() - before;
  }
}

[[maybe_unused]] const bool kSymbolsRegistered = [] {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(buildconfig::assetDir) / "art", ec))
    if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const auto& name : names)
    benchmark::RegisterBenchmark(("BM_SymbolHeld/" + name).c_str(), symbolHeld, name)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
