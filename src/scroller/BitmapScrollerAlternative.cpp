/*
 * Setters record a new view size or offset and mark what is out of date; render() then clips,
 * takes the earlier rows off layer_, shifts layer_ by the offset and lets draw() put the needed
 * rows back. pool_ and collectionRects_ run in parallel, one rectangle per row, with y rising by
 * one row height from index to index. A row's virtual number comes from its rectangle alone, so
 * both lists must be reordered together. setScrollY() makes the long jumps, while draw() trades a
 * single row between the ends.
 */
#include "scroller/BitmapScrollerAlternative.h"

#include <algorithm>
#include <cmath>

namespace {
// Whole numbers take halves upward: 2.5 gives 3, -2.5 gives -2.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

BitmapScrollerAlternative::BitmapScrollerAlternative() {
  addChild(layer_);
  firstStage_ = subscribe(events::kAddedToStage, [this](Event& e) {
    if (e.target != this) return;
    firstStage_.reset();
    invalidate(INVALID_SIZE_SCROLL);
    render();
  });
}

BitmapScrollerAlternative::~BitmapScrollerAlternative() { releaseRows(); }

void BitmapScrollerAlternative::setWidth(double w) {
  if (w == viewWidth_) return;
  viewWidth_ = w;
  invalidate(INVALID_SIZE);
}

void BitmapScrollerAlternative::setHeight(double h) {
  h = roundHalfUp(h);
  if (h == viewHeight_) return;
  viewHeight_ = h;
  invalidate(INVALID_SIZE);
}

void BitmapScrollerAlternative::setScrollX(double v) {
  if (v == scrollX_) return;
  scrollX_ = v;
  invalidate(INVALID_SCROLL);
}

bool BitmapScrollerAlternative::owns(int i) const {
  return i >= 0 && i < static_cast<int>(pool_.size()) && owns(pool_[i].row);
}

// The rectangle moves even when another scroller has taken the row, which keeps the column evenly
// spaced, but that row's clip is left alone. An owned clip stays hidden until draw() shows it.
void BitmapScrollerAlternative::placeRow(int i, double y) {
  PoolRow& r = pool_[i];
  collectionRects_[i].y = y;
  if (!owns(r.row)) return;
  r.clip->setY(y);
  r.clip->setVisible(false);
}

void BitmapScrollerAlternative::setBitmapCollection(const std::vector<std::shared_ptr<DisplayObject>>& value,
                                                    double /*horzSpace*/, double /*vertSpace*/, int virtNu,
                                                    int myRows) {
  releaseRows();
  pool_.clear();
  collectionRects_.clear();
  lastShown_.clear();
  for (const auto& clip : value)
    if (auto* row = dynamic_cast<IScrollRow*>(clip.get())) {
      row->scrollOwner_ = this;
      pool_.push_back({clip, row});
    }
  if (virtNu > 0) virtNo_ = virtNu;
  rowHeight_ = pool_.empty() ? 0 : pool_.front().clip->height();
  if (myRows < 0) myRows = static_cast<int>(pool_.size());
  // With 12 rows of 50 px the buffer is 50 * 6 = 300, so the rows lie at y = -300 to 250 and index
  // 6 is virtual row 1.
  sampleArea2RowsHeight_ = rowHeight_ * std::floor(0.5 * myRows);
  totalWidth_ = totalHeight_ = 0;
  for (size_t i = 0; i < pool_.size(); ++i) {
    auto& clip = pool_[i].clip;
    double y = -sampleArea2RowsHeight_ + static_cast<double>(i) * rowHeight_;
    clip->setY(y);
    clip->setVisible(false);
    Rect r{std::max(0.0, clip->x()), y, clip->width(), clip->height()};
    collectionRects_.push_back(r);
    totalWidth_ = std::max(totalWidth_, static_cast<int>(r.right()));
    totalHeight_ = std::max(totalHeight_, static_cast<int>(r.bottom()));
  }
  if (virtNo_ > 0) totalHeight_ = static_cast<int>(rowHeight_ * virtNo_);
}

void BitmapScrollerAlternative::setMaxRows(int i) {
  virtNo_ = std::max(0, i);
  totalHeight_ = static_cast<int>(rowHeight_ * virtNo_);
}

void BitmapScrollerAlternative::resetToGrid() {
  for (size_t i = 0; i < pool_.size(); ++i)
    placeRow(static_cast<int>(i), static_cast<double>(i) * rowHeight_ - sampleArea2RowsHeight_);
}

void BitmapScrollerAlternative::setScrollY(double v) {
  if (v == scrollY_) return;
  // Content up to 8 px taller than the view does not scroll.
  if (totalHeight_ <= maskHeight_ + 8) {
    scrollY_ = 0;
    resetToGrid();
    invalidate(INVALID_SCROLL);
    return;
  }
  scrollY_ = roundHalfUp(v);
  const double h = rowHeight_;
  if (h > 0 && !pool_.empty()) {
    const double first = collectionRects_.front().y, last = collectionRects_.back().y;
    const double halfBuffer = sampleArea2RowsHeight_ / 2;
    const bool notPulledAway = -scrollY_ < maskHeight_ - 1;
    const bool bottomBelowView = std::ceil(totalHeight_ - scrollY_) > std::floor(maskHeight_);
    const bool shortAndPulled = scrollY_ < 0 && totalHeight_ <= maskHeight_;
    // Too few rows are left on one side of the view's top: with a 300 px buffer and an offset of
    // 1000, first is over 850 or last is under 1150.
    const bool drifted = first > scrollY_ - halfBuffer || last < scrollY_ + halfBuffer;
    // The pool drifts by at most one row per render; a glide of more than a row a frame outruns
    // it, so the pool also jumps whenever it no longer covers the content shown in the view.
    const double needTop = std::max(scrollY_, 0.0);
    const double needBottom = std::min(scrollY_ + maskHeight_, static_cast<double>(totalHeight_));
    const bool uncovered = needBottom > needTop && (first > needTop || last + h < needBottom);
    if ((notPulledAway && bottomBelowView && !shortAndPulled && drifted) || uncovered) {
      // Move the whole pool by whole rows so that it covers the view with its buffer above.
      const double v0 = scrollY_ - std::fmod(scrollY_, h);
      // For offset 1030, 50 px rows and a 300 px buffer, v0 is 1000 and the first row goes to 650.
      // In a pool of 12 the view's top row then has index 7, where draw() leaves the order alone.
      // Each y stays a multiple of the row height, as numberOf() expects.
      const double shift = (v0 - sampleArea2RowsHeight_ - h) - first;
      for (size_t i = 0; i < pool_.size(); ++i) placeRow(static_cast<int>(i), collectionRects_[i].y + shift);
    }
  }
  invalidate(INVALID_SCROLL);
}

void BitmapScrollerAlternative::invalidate(const std::string& type) {
  if (type == NEWNUMBERS) {
    // The rows forget their numbers right away; the flag stays set until the next render, so
    // draw() also forces a redraw of each row it shows.
    invalidnumbers_ = true;
    for (auto& r : pool_)
      if (owns(r.row)) r.row->setNewNumber(IScrollRow::kNoRow, true);
  } else if (type == INVALID_VISUALS) {
    invalidVisuals_ = true;
  } else if (type == INVALID_SIZE) {
    invalidSize_ = true;
  } else if (type == INVALID_SCROLL) {
    invalidScroll_ = true;
  } else {
    invalidSize_ = invalidScroll_ = true;
  }
  invalid_ = true;
}

void BitmapScrollerAlternative::render() {
  if (!invalid_) return;
  if (!maskMade_) {
    maskMade_ = true;
    maskWidth_ = viewWidth_;
  }
  maskHeight_ = viewHeight_;
  setClipRect(Rect{0, 0, maskWidth_, maskHeight_});
  done_.clear();
  // The old rows have to leave the layer before draw(), which may reorder the pool and so change
  // what these indices name.
  for (int i : lastShown_)
    if (owns(i)) {
      pool_[i].clip->setVisible(false);
      layer_->removeChild(pool_[i].clip);
    }
  lastShown_.clear();
  layer_->setY(-scrollY_);
  draw();
  invalid_ = invalidSize_ = invalidScroll_ = invalidVisuals_ = invalidnumbers_ = false;
}

int BitmapScrollerAlternative::calculateCollectionStartIndex(Point p) const {
  // Pulled down by 40 px, the view's top is at -40; adding 40 and then the nudge gives 5, which
  // lies in virtual row 1 and not in the buffer.
  if (scrollY_ > -maskHeight_ && scrollY_ <= 0) p.y += -scrollY_;
  p.x += 5;
  p.y += 5;
  if (virtNo_ > 0 && p.y >= rowHeight_ * virtNo_) return kPastEnd;
  for (size_t i = 0; i < collectionRects_.size(); ++i) {
    const Rect& r = collectionRects_[i];
    if (r.y > p.y) return kNoRow;
    if (r.contains(p.x, p.y)) return static_cast<int>(i);
  }
  return kNoRow;
}

int BitmapScrollerAlternative::rowAt(Point p) const {
  if (virtNo_ > 0 && (p.y < 0 || p.y >= rowHeight_ * virtNo_)) return kNoRow;
  for (int i : lastShown_)
    if (owns(i) && collectionRects_[i].contains(p.x, p.y)) return i;
  return kNoRow;
}

int BitmapScrollerAlternative::numberOf(int i) const {
  if (i < 0 || i >= static_cast<int>(collectionRects_.size()) || rowHeight_ <= 0) return 0;
  // With 50 px rows, y = 0 gives 1, y = 100 gives 3, and the buffer row at y = -50 gives 0.
  return static_cast<int>(roundHalfUp(collectionRects_[i].y / rowHeight_)) + 1;
}

int BitmapScrollerAlternative::drawnRowShowing(int number) const {
  for (int i : lastShown_)
    if (owns(i) && numberOf(i) == number) return i;
  return kNoRow;
}

// Needs at least two rows, since the moved row is placed from its new neighbour: with 50 px rows
// and a first y of -300 it goes to -350.
void BitmapScrollerAlternative::rotateLastToFront() {
  std::rotate(pool_.rbegin(), pool_.rbegin() + 1, pool_.rend());
  std::rotate(collectionRects_.rbegin(), collectionRects_.rbegin() + 1, collectionRects_.rend());
  for (int& i : lastShown_) i = (i + 1) % static_cast<int>(pool_.size());
  placeRow(0, collectionRects_[1].y - rowHeight_);
}

void BitmapScrollerAlternative::rotateFirstToEnd() {
  std::rotate(pool_.begin(), pool_.begin() + 1, pool_.end());
  std::rotate(collectionRects_.begin(), collectionRects_.begin() + 1, collectionRects_.end());
  const int n = static_cast<int>(pool_.size());
  for (int& i : lastShown_) i = (i + n - 1) % n;
  placeRow(n - 1, collectionRects_[n - 2].y + rowHeight_);
}

void BitmapScrollerAlternative::draw() {
  const double h = rowHeight_;
  if (h <= 0 || pool_.empty()) return;
  const int buffer = static_cast<int>(pool_.size() / 2);
  Rect area{scrollX_, scrollY_, viewWidth_, viewHeight_};
  double offsetY = 0;
  for (bool first = true;; first = false) {
    int c = calculateCollectionStartIndex({area.x, area.y});
    if (c == kNoRow) return;
    if (first && pool_.size() > 1) {
      // One line per pass follows small moves of the view.
      if (c < buffer - 1) {
        rotateLastToFront();
        c = calculateCollectionStartIndex({area.x, area.y});
      } else if (c > buffer + 1) {
        rotateFirstToEnd();
        c = calculateCollectionStartIndex({area.x, area.y});
      }
    }
    // kPastEnd stops here when the virtual rows run out before the view is full: with 3 rows of 50
    // px at offset 0, the fourth point is 155, past 150.
    if (c < 0) return;
    PoolRow& r = pool_[c];
    const int number = numberOf(c);
    if (number <= 0) {
      if (owns(r.row)) r.clip->setVisible(false);
      return;
    }
    if (!owns(r.row)) return;
    r.row->setNewNumber(number, invalidnumbers_);
    if (done_.count(c)) return;
    done_.insert(c);
    lastShown_.push_back(c);
    layer_->addChild(r.clip);
    r.clip->setVisible(true);
    // Only the part of the first row below the view's top counts: at offset 30, a 50 px row
    // starting at 0 uses 20 px. While the content is pulled down, s is negative and the empty
    // strip above counts too.
    const double s = first ? area.y - collectionRects_[c].y : 0;
    offsetY += h - s;
    area.y += h;
    area.height = viewHeight_ - offsetY;
    if (area.height <= 0) return;
  }
}

// Rows are shared and may outlive this scroller, whose address a later one could reuse, so the
// owner is cleared. pool_ keeps its entries, but owns() is now false for them and draw() shows
// none.
void BitmapScrollerAlternative::releaseRows() {
  for (auto& r : pool_) {
    if (!owns(r.row)) continue;
    r.row->scrollOwner_ = nullptr;
    if (r.clip->parent() == layer_.get()) layer_->removeChild(r.clip);
  }
  lastShown_.clear();
}
