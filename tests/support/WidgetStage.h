// WidgetStage: a small stage for the widget kit's test scenes: the art folder of the build, an
// application with a stage of one screen family's shape, a root scaled to the design size, and
// optionally the board of a theme behind. Pointer input is given in design coordinates, and time
// moves on the virtual clock; the stage is drawn for screenshots.
#pragma once

#include <memory>
#include <string>

#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Container.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/BoardFamilies.h"

class WidgetStage {
 public:
  explicit WidgetStage(const BoardFamily& family = kBoardFamilies[0], const char* board = nullptr)
      : design_(family.height) {
    Scheduler::instance().reset();
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    app_ = std::make_unique<Application>(family.stageW, family.stageH);
    root_ = make<Sprite>();
    root_->setScaleX(family.stageW / 640.0);
    root_->setScaleY(family.stageH / double(family.height));
    app_->stage().addChild(root_);
    if (board) root_->addChild(ArtLibrary::instance().make(board));
  }
  ~WidgetStage() {
    app_.reset();
    ArtLibrary::instance().setDir("");
    Scheduler::instance().reset();
  }

  Application& app() { return *app_; }
  Sprite& root() { return *root_; }
  int design() const { return design_; }

  void advance(double ms) { Scheduler::instance().advance(ms); }
  // Pointer input at design coordinates.
  void down(Point p) {
    at(p, [this](double x, double y) { app_->pointerDown(x, y); });
  }
  void move(Point p) {
    at(p, [this](double x, double y) { app_->pointerMove(x, y); });
  }
  void up(Point p) {
    at(p, [this](double x, double y) { app_->pointerUp(x, y); });
  }
  void wheel(Point p, int delta) {
    at(p, [this, delta](double x, double y) { app_->wheel(x, y, delta); });
  }
  void tap(Point p) {
    down(p);
    up(p);
  }
  // The centre of an object, in design coordinates.
  Point centreOf(const DisplayObject& o) const {
    Rect b = o.getBounds(root_.get());
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  bool shot(const std::string& name) {
    app_->renderNow();
    return app_->writePng((shotsDir() / name).string());
  }

 private:
  template <typename F>
  void at(Point p, F send) {
    Point s = root_->localToGlobal(p);
    send(s.x, s.y);
  }
  int design_;
  std::unique_ptr<Application> app_;
  std::shared_ptr<Sprite> root_;
};
