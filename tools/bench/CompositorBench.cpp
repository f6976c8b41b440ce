// The cost of drawing a frame of a board-like scene at 1080×1920: a full-screen background, 60
// small bitmaps (keys and slots) and 40 text images, under the root's non-uniform scale.
#include <benchmark/benchmark.h>

#include "runtime/Application.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace {

struct Board {
  Application app{1080, 1920};
  std::shared_ptr<Sprite> root = make<Sprite>();
  std::shared_ptr<Bitmap> moving;

  Board() {
    root->setScaleX(1080.0 / 640);
    root->setScaleY(1920.0 / 1136);
    app.stage().addChild(root);
    auto bgData = std::make_shared<BitmapData>(640, 1136, false, 0xFF2B3F35);
    auto chalk = make<Shape>();
    chalk->beginFill(0xFFFFFF, 0.08);
    for (int i = 0; i < 40; ++i) chalk->drawCircle(20 + i * 15, 40 + (i * 97) % 1000, 30);
    bgData->draw(*chalk);
    root->addChild(make<Bitmap>(bgData, true));
    auto keyData = std::make_shared<BitmapData>(56, 62, true, 0x40FFFFFF);
    for (int i = 0; i < 60; ++i) {
      auto key = make<Bitmap>(keyData, true);
      key->setPosition(20 + (i % 10) * 60, 620 + (i / 10) * 70);
      root->addChild(key);
      if (i == 0) moving = key;
    }
    text::TextFormat f;
    f.font = "Eraser";
    f.size = 40;
    f.color = 0xFFFFFF;
    for (int i = 0; i < 40; ++i) {
      auto t = make<TextField>();
      t->setTextFormat(f);
      t->setWidth(60);
      t->setHeight(56);
      t->setText(Text(1, static_cast<char16_t>(u'A' + i % 26)));
      t->setPosition(25 + (i % 10) * 60, 300 + (i / 10) * 70);
      root->addChild(t);
    }
    app.renderNow();  // rasters are made once, at device scale
  }
};

// The whole frame drawn again (every raster already made at device scale).
void BM_BoardFullFrame(benchmark::State& state) {
  Board board;
  for (auto _ : state) board.app.renderNow();
}
BENCHMARK(BM_BoardFullFrame)->Unit(benchmark::kMillisecond);

// One key moves: only its old and new places are drawn again.
void BM_BoardOneChange(benchmark::State& state) {
  Board board;
  int step = 0;
  for (auto _ : state) {
    board.moving->setX(20 + (++step % 2));
    benchmark::DoNotOptimize(board.app.renderIfDirty());
  }
}
BENCHMARK(BM_BoardOneChange)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  Board board;
  for (auto _ : state) benchmark::DoNotOptimize(board.app.renderIfDirty());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
