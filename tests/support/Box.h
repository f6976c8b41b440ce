// A red box: a sprite at (x, y) holding one filled w × h rectangle, the smallest picture that
// display tests move, stack and fade.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

inline std::shared_ptr<Sprite> box(double x, double y, double w, double h, const std::string& name = "") {
  auto s = make<Sprite>();
  auto sh = make<Shape>();
  sh->beginFill(0xFF0000);
  sh->drawRect(0, 0, w, h);
  s->addChild(sh);
  s->setPosition(x, y);
  s->setName(name);
  return s;
}
