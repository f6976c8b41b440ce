// The high-score screen at 1080×1920 with three full local lists (101 rows each).
// BM_OpenHighScores: opening it as the context menu's entry does, `showHighScore` and the first two
// frames drawn with the screen on the stage (target: 30 ms or less). BM_HighScoreGlideFrame: one
// frame of the score list gliding after a flick (target: 2 ms or less); the counters give the
// damaged box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/GameArt.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "highscore/NewHighScore.h"
#include "highscore/RegHighScore.h"
#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/device/Services.h"
#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

namespace {

using storage::Value;

// The app, a game and its seeded score files, driven by virtual time. The scheduler, storage,
// theme and score list are static state, so only one of these can be alive at a time.
struct ScoreScreen {
  Application app{1080, 1920};
  std::shared_ptr<Vexilune> game;

  ScoreScreen() {
    Scheduler::instance().reset();
    auto dir = std::filesystem::temp_directory_path() / "vexilune-bench-scores";
    // Emptied first, so that files left by an earlier run cannot change what is loaded.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* word : {"Easy", "Normal", "Hard"}) {
      Value::Array rows;
      // Scores fall by 50 a row, so the rows are written in descending order: row 0 has 9000 and
      // 12, row 100 has 4000 and 2.
      for (int i = 0; i < 101; ++i)
        rows.push_back(Value::Array{text::fromUtf8("Player with a longish name " + std::to_string(i)), 9000 - 50 * i, 0,
                                    12 - i / 10});
      Value doc(Value::Map{});
      doc["state"] = Value(rows);
      // The temporary stream closes at the end of this statement, so each file is complete before
      // storage is pointed at the directory.
      std::ofstream(dir / (std::string("vexilune") + word + "v2.json")) << storage::Json::serialise(doc);
    }
    storage::Storage::setDataDir(dir);
    device::setExtensionsEnabled(false);
    GameArt::registerClasses();
    VexiluneMain::screenHeightOrig = 1136;
    VexiluneMain::isIPHONE5 = true;
    ThemeInstance::oldScreen = true;
    auto root = make<Sprite>();
    root->setScaleX(1080.0 / 640);
    root->setScaleY(1920.0 / 1136);
    app.stage().addChild(root);
    game = make<Vexilune>(640, 1136, make<Sprite>());
    root->addChild(game);
    Scheduler::instance().advance(400);
    app.renderNow();
  }
  // The game goes first, while the app and the shared score list still exist; the app, a member,
  // is destroyed after this body.
  ~ScoreScreen() {
    game.reset();
    RegHighScore::releaseShared();
    Scheduler::instance().reset();
  }
  void frame() {
    Scheduler::instance().advance(Scheduler::kFrameMs);
    app.renderIfDirty();
  }
  void open() {
    Vexilune::menuStatus = "inGame";
    game->showHighScore();
  }
  // Runs 900 ms of virtual time and draws once, so the next opening does not pay for this one's
  // closing.
  void close() {
    game->removeChild(game->highScore().self());
    game->mainScreen(true);
    Scheduler::instance().advance(900);
    app.renderIfDirty();
  }
  // A flick upwards over the middle of the list, starting from its top.
  void fling() {
    // Needs an earlier open(). The pointer takes stage coordinates, hence the conversion from the
    // list's own.
    const auto& list = RegHighScore::scrollBox();
    list->overrideScollY(0);
    Point top = list->localToGlobal({list->width() / 2, list->height() * 0.85});
    Point end = list->localToGlobal({list->width() / 2, list->height() * 0.25});
    app.pointerDown(top.x, top.y);
    const int steps = 10;
    // Ten moves cover 60% of the list's height, 6% each, with a frame after each so that time
    // passes between them.
    for (int i = 1; i <= steps; ++i) {
      app.pointerMove(top.x, top.y + (end.y - top.y) * i / steps);
      frame();
    }
    app.pointerUp(end.x, end.y);
  }
};

void BM_OpenHighScores(benchmark::State& state) {
  ScoreScreen s;
  for (auto _ : state) {
    s.open();
    for (int frame = 0; frame < 2; ++frame) s.frame();
    state.PauseTiming();
    s.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenHighScores)->Unit(benchmark::kMillisecond);

void BM_HighScoreGlideFrame(benchmark::State& state) {
  ScoreScreen s;
  s.open();
  for (int i = 0; i < 30; ++i) s.frame();
  s.fling();
  PixelRect damage;
  int flings = 0;
  for (auto _ : state) {
    // A slowed list is flung again from the top, untimed, so that the timed frames measure
    // gliding. The sign of the speed does not matter.
    if (std::fabs(RegHighScore::scrollBox()->speed()) < 8) {
      state.PauseTiming();
      s.fling();
      ++flings;
      state.ResumeTiming();
    }
    s.frame();
    // Overwritten on each pass: the counters show the last frame's box, not a maximum or mean.
    damage = s.app.damage().bounds();
  }
  state.counters["damage_y"] = damage.y;
  state.counters["damage_h"] = damage.height;
  // Leaves out the first fling, made before the loop.
  state.counters["flings"] = flings;
}
BENCHMARK(BM_HighScoreGlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
