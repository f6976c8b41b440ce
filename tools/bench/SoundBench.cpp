// What a sound costs the game's thread: reading and measuring a file (every first play of an
// effect object), and decoding it into the mixer's format on its first play on the desktop.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BuildConfig.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SdlAudioEngine.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

namespace {

void BM_SoundLoad(benchmark::State& state) {
  media::setAssetDir(buildconfig::assetDir);
  for (auto _ : state) benchmark::DoNotOptimize(media::Sound::fromAppPath("sound/applause.mp3"));
}
BENCHMARK(BM_SoundLoad);

void BM_SoundFirstPlayDecode(benchmark::State& state) {
  media::setAssetDir(buildconfig::assetDir);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  media::SdlAudioEngine engine;
  if (!engine.openDevice()) {
    state.SkipWithError("no dummy audio driver");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    media::Sound sound = media::Sound::fromAppPath("sound/applause.mp3");  // a new sound, not yet decoded
    state.ResumeTiming();
    auto channel = engine.play(sound, 0, 0, 0);
    state.PauseTiming();
    if (channel) channel->stop();
    engine.poll(0);  // lets the engine free the decoded sound
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoundFirstPlayDecode)->Unit(benchmark::kMillisecond);

}  // namespace
