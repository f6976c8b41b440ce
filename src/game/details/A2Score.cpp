/*
 * Shows the points through NumberImage and the name as two bitmaps lying on the same spot.
 * setMyName builds both bitmaps anew, and setActive shows one while hiding the other. setScore and
 * setActive do nothing outside a two-player game, whereas setStatus writes in either mode.
 */
#include "game/details/A2Score.h"

#include <cmath>

#include "game/TextImage.h"
#include "game/Vexilune.h"
#include "game/details/NumberImage.h"

namespace {
// Measuring and drawing share this format, so the widths fitName finds also hold for the drawn
// name; the colour is irrelevant when measuring.
std::unique_ptr<TextField> nameField(const Text& t, unsigned color) {
  auto f = std::make_unique<TextField>();
  f->setWidth(250);
  f->setHeight(140);
  text::TextFormat fmt;
  fmt.font = "DK Crayon Crumble";
  fmt.size = 58;
  fmt.color = color;
  f->setTextFormat(fmt);
  f->setText(t);
  return f;
}
}  // namespace

void A2Score::artReady() {
  if (auto d = getChildByName("dummy")) removeChild(d);
}

void A2Score::drawPoints() { NumberImage::draw(*this, pointsImage_, points_, colors.empty() ? 0xFFFFFF : colors[0]); }

void A2Score::setScore(int v) {
  if (!Vexilune::_is2PlayerGame) return;
  points_ = v;
  drawPoints();
}

void A2Score::setActive(bool on) {
  if (!Vexilune::_is2PlayerGame || !normal_ || !highlight_) return;
  highlight_->setVisible(on);
  normal_->setVisible(!on);
}

// Shortens from the end and measures the last character of each cut. That character is itself
// given up for the dots: if index 9 is the first to end left of 200, the result is characters 0 to
// 8 and "...".
Text A2Score::fitName(const Text& name) {
  auto f = nameField(name, 0);
  auto last = TextImage::lastBox(*f);
  // A name with no measurable last character is returned unchanged.
  if (!last || last->right() <= 220) return name;
  for (int i = static_cast<int>(name.size()) - 1; i >= 0; --i) {
    auto cut = nameField(name.substr(0, i + 1), 0);
    auto b = cut->getCharBoundaries(i);
    if (b && b->right() < 200) return name.substr(0, i) + u"...";
  }
  return u"...";
}

void A2Score::releaseNames() {
  // The loop runs over pointers to the members, so reset() empties the members themselves and not
  // copies. The pixels are disposed of while the bitmap is still held.
  for (auto* img : {&normal_, &highlight_}) {
    if (!*img) continue;
    removeChild(*img);
    (*img)->bitmapData()->dispose();
    img->reset();
  }
}

void A2Score::setMyName(const Text& name) {
  // Has to be read before releaseNames, which drops the highlighted bitmap and its visibility with
  // it.
  bool wasHighlighted = highlight_ && highlight_->visible();
  releaseNames();
  shownName_ = fitName(name);
  auto f = nameField(shownName_, colors.empty() ? 0xFFFFFF : colors[0]);
  auto box = TextImage::lastBox(*f);
  // A name with nothing to measure draws nothing.
  if (!box) return;
  // Both bitmaps take their size from the first field, with a margin of 10 px right and 5 px
  // below. A right edge of 151.2 gives w = 162 and, further down, x = 5 - 81 = -76.
  int w = static_cast<int>(std::ceil(box->right() + 10)), h = static_cast<int>(std::ceil(box->height + 5));
  auto a = std::make_shared<BitmapData>(w, h, true, 0);
  a->draw(*f, Matrix{}, nullptr, true, "best");
  auto g = nameField(shownName_, colors.size() > 1 ? colors[1] : 0xC8EC04);
  auto b = std::make_shared<BitmapData>(w, h, true, 0);
  b->draw(*g, Matrix{}, nullptr, true, "best");
  normal_ = make<Bitmap>(a, true);
  highlight_ = make<Bitmap>(b, true);
  for (auto& img : {normal_, highlight_}) {
    img->setPosition(5 - w / 2.0, -14);
    addChild(img);
  }
  // The plain name is the starting state; a highlight from before the change is put back by
  // setActive, which acts only in a two-player game.
  highlight_->setVisible(false);
  if (wasHighlighted) setActive(true);
}

storage::Value A2Score::status() const {
  // Without bitmaps the state is saved as plain name shown, highlight hidden.
  bool n = normal_ ? normal_->visible() : true, h = highlight_ ? highlight_->visible() : false;
  return storage::Value(storage::Value::Array{storage::Value(points_), storage::Value(n), storage::Value(h)});
}

// The limit of 1e9 keeps the points within the range of int.
bool A2Score::validStatus(const storage::Value& a) {
  // Anything but an array reads as nulls, which fail the checks of every place.
  return a.size() == 3 && a.at(0).isNumber() && a.at(0).asNumber() >= 0 && a.at(0).asNumber() < 1e9 &&
         a.at(1).isBool() && a.at(2).isBool();
}

void A2Score::setStatus(const storage::Value& a) {
  points_ = a.at(0).asInt(0);
  drawPoints();
  // The saved visibility needs the bitmaps, so setMyName has to run first or the two flags are
  // dropped.
  if (normal_ && highlight_) {
    normal_->setVisible(a.at(1).asBool(true));
    highlight_->setVisible(a.at(2).asBool(false));
  }
}
