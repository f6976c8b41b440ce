/*
 * Stacks the cells in cellsLayer_ and scrolls by moving that layer to -myScrollV_ behind a fixed
 * mask. Two positions are kept: newScrollV_, the target that the arrow operations and scrollPosV()
 * use, and myScrollV_, the whole pixel shown while the tween runs. Whatever changes the cells
 * calls widthLayout() before sending its events, so listeners read the new geometry.
 */
#include "common/ui/combo/CellWrapper.h"

#include <algorithm>
#include <cmath>

#include "common/ui/ArtPieces.h"
#include "runtime/assets/ArtLibrary.h"

CellWrapper::CellWrapper(double wid, double hei) : breite_(wid), hoehe_(hei) {
  ArtLibrary::instance().populate(*this, "CellWrapper");
  faderUp_ = artpieces::piece(*this, "_faderUp_mc");
  faderDown_ = artpieces::piece(*this, "_faderDown_mc");
  removeChild(faderUp_);
  removeChild(faderDown_);
  // The mask: both fade strips and one page of black, a pixel left of the cells.
  mask_->setX(-1);
  mask_->addChild(faderUp_);
  mask_->addChild(faderDown_);
  mask_->addChild(maskRect_);
  faderUp_->setPosition(0, 0);
  faderUp_->setWidth(breite_);
  faderDown_->setWidth(breite_);
  faderDown_->setY(hoehe_ - faderDown_->height());
  maskRect_->beginFill(0x000000);
  maskRect_->drawRect(0, 0, breite_, hoehe_);
  maskRect_->endFill();
  maskRect_->setY(-1);

  drawBackground(hoehe_ + 3);
  bar_ = make<VerticalScrollbar>(*this, hoehe_);
  bar_->setWheelSpeed(3);
  bar_->setPosition(breite_, 0);
  addChild(background_);
  addChild(bar_);
  addChild(cellsLayer_);
  addChild(mask_);
  cellsLayer_->setMask(mask_);
}

CellWrapper::~CellWrapper() {
  // The tween's setter captures `this`, so it must not run on after the list is gone.
  if (scrollTween_) scrollTween_->stop();
}

void CellWrapper::drawBackground(double h) {
  backgroundH_ = h;
  background_->clear();
  background_->lineStyle(3, 0xCCCCCC, 0.7);
  background_->beginFill(0xFFFFFF);
  background_->drawRect(-2, -2, breite_ + 16, h);
  background_->endFill();
}

void CellWrapper::send(const char* type) {
  Event e(type);
  dispatchEvent(e);
}

// How far the column reaches below one page, cut to whole pixels: a last cell at y 180, 20 high,
// on a page of 100 gives 100. Zero means everything fits, which also decides the bar's visibility
// and the cell width.
double CellWrapper::maxScrollPosV() const {
  if (cells_.empty()) return 0;
  const auto& last = cells_.back();
  return std::max(0, static_cast<int>(last->y() + last->height() - hoehe_));
}

void CellWrapper::addEntry(const std::string& value) {
  auto cell = make<CellBasis>(breite_);
  cell->setText(value);
  // Placed before it joins cells_, so back() is still the cell above it.
  cell->setPosition(0, cells_.empty() ? 0 : cells_.back()->y() + cells_.back()->height());
  cellsLayer_->addChild(cell);
  cells_.push_back(cell);
  if (maxScrollPosV() == 0) {
    bar_->setVisible(false);
    drawBackground(cell->y() + cell->height() + 4);
  } else {
    bar_->setVisible(true);
    drawBackground(hoehe_ + 6);
  }
  // The entry that first overflows the page narrows all the earlier cells as well, to make room
  // for the bar.
  widthLayout();
  send("cursorUpdate");
  send("cursorUpdateH");
  CellBasis* clicked = cell.get();
  cellClicks_.push_back(cell->subscribe("cellClick", [this, clicked](Event&) {
    for (const auto& c : cells_)
      if (c.get() == clicked) {
        for (const auto& other : cells_) other->unSelectMe();
        clicked->selectMe();
        send("passOnKey");
        // Leaves at once, because a listener of "passOnKey" may have changed cells_ under the
        // loop.
        return;
      }
  }));
}

void CellWrapper::leeren() {
  cellClicks_.clear();
  for (const auto& c : cells_) cellsLayer_->removeChild(c);
  cells_.clear();
  // Stopped before the positions are zeroed, or its next step would move the layer away from the
  // top again.
  if (scrollTween_) scrollTween_->stop();
  scrollTween_.reset();
  newScrollV_ = 0;
  myScrollV_ = 0;
  cellsLayer_->setY(0);
  drawBackground(hoehe_ + 3);
  widthLayout();
  bar_->setVisible(false);
  send("cursorUpdate");
}

void CellWrapper::widthLayout() {
  // With breite_ 100 the cells are 114 wide while all fit and 100 once the bar shows.
  const double usable = breite_ + (maxScrollPosV() == 0 ? kBarWidth : 0);
  faderUp_->setWidth(usable + 1);
  faderDown_->setWidth(usable + 1);
  maskRect_->setWidth(usable + 1);
  for (const auto& c : cells_) c->setWidth(usable);
}

void CellWrapper::setWidth(double w) {
  breite_ = w;
  widthLayout();
}

void CellWrapper::setHeight(double h) {
  hoehe_ = h;
  send("cursorUpdate");
  maskRect_->setHeight(h);
}

void CellWrapper::setScrollPosV(double v) { scrollTo(v); }

void CellWrapper::scrollTo(double target) {
  newScrollV_ = std::clamp(target, 0.0, maxScrollPosV());
  if (scrollTween_) scrollTween_->stop();
  // Starts from the position shown, so a new target in the middle of a glide carries on from there
  // without a jump.
  scrollTween_ = Tween::start(
      std::weak_ptr<void>(cellsLayer_), &myScrollV_, "myScrollV",
      [this](double v) {
        myScrollV_ = static_cast<int>(v);
        cellsLayer_->setY(-myScrollV_);
      },
      myScrollV_, newScrollV_, kScrollSeconds);
}

int CellWrapper::lastSelected() const {
  for (int i = length() - 1; i >= 0; --i)
    if (cells_[i]->iAmSelect()) return i;
  return -1;
}

// Does not check `index`; callers keep it within the list.
void CellWrapper::selectOnly(int index) {
  for (const auto& c : cells_) c->unSelectMe();
  cells_[index]->selectMe();
}

void CellWrapper::arrowUp() {
  if (cells_.empty()) return;
  // With nothing selected, -1 - 1 is raised to 0, so the first cell is taken; at the top the
  // selection stays put.
  const int index = std::max(lastSelected() - 1, 0);
  selectOnly(index);
  const double top = cells_[index]->y();
  if (top < newScrollV_) scrollTo(std::max(0.0, top));
  send("cursorUpdate");
  send("arrowSel");
}

void CellWrapper::arrowDown() {
  if (cells_.empty()) return;
  // With nothing selected the first cell is next.
  const int index = std::min(lastSelected() + 1, length() - 1);
  selectOnly(index);
  const double bottom = cells_[index]->y() + cells_[index]->height();
  // Scrolls just far enough to show the whole cell: a bottom at 140 on a page of 100 gives 40.
  // Measuring from the target rather than the shown position keeps quick presses in step.
  if (bottom > newScrollV_ + hoehe_) scrollTo(std::min(bottom - hoehe_, maxScrollPosV()));
  send("cursorUpdate");
  send("arrowSel");
}

void CellWrapper::enterHandler() { send("passOnKey"); }

std::optional<std::pair<int, std::string>> CellWrapper::aktSelected() const {
  for (int i = 0; i < length(); ++i)
    if (cells_[i]->iAmSelect()) return std::make_pair(i, cells_[i]->text());
  return std::nullopt;
}

void CellWrapper::setAktSelected(int index) {
  // Neither scrolls nor sends an event, unlike the arrow operations.
  if (index < 0 || index >= length()) return;
  selectOnly(index);
}
