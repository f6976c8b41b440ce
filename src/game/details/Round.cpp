#include "game/details/Round.h"

#include "game/Vexilune.h"
#include "game/details/NumberImage.h"
#include "game/details/Score.h"

void Round::artReady() { draw(); }
void Round::draw() { NumberImage::draw(*this, image_, round_, Score::kColor); }

void Round::setScore(int v) {
  if (Vexilune::_is2PlayerGame) return;
  round_ = v;
  draw();
}

bool Round::validStatus(const storage::Value& a) {
  // Anything but an array reads as a null, which is no number.
  return a.size() == 1 && a.at(0).isNumber() && a.at(0).asNumber() >= 0 && a.at(0).asNumber() < 1e9;
}

void Round::setStatus(const storage::Value& a) {
  round_ = a.at(0).asInt(0);
  draw();
}
