/*
 * Copies the visible parts of a list of items into one view-sized bitmap. Setters only mark the
 * view invalid; render() then clears or reallocates the pixels and starts a recursive draw that
 * finds an item, copies its part and moves on to the area below. Lookups use rectangles and band
 * tables built by indexCollection(), so these must be rebuilt when items move or change size.
 * Items keep their own pixel cache between renders, and the list of placed items left by a render
 * answers later hit tests.
 */
#include "scroller/BitmapScroller.h"

#include <algorithm>
#include <cmath>

namespace {
// Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// The first item whose top lies in each band (1-based; 0: none), bands without one taking the
// entry of the band before; band 0 always starts the scan at the first item.
std::vector<int> bandEntries(const std::vector<Rect>& rects, double band, bool vertical) {
  if (band <= 0 || rects.empty()) return {};
  double extent = 0;
  for (const Rect& r : rects) extent = std::max(extent, vertical ? r.bottom() : r.right());
  // Three items 50 high, one below the other, with a band of 50 give an extent of 150 and five
  // entries: 1, 2, 3, 0, 0, which the fill below turns into 1, 2, 3, 3, 3.
  std::vector<int> hash(static_cast<size_t>(std::floor(extent / band)) + 2, 0);
  for (size_t i = 0; i < rects.size(); ++i) {
    auto k = static_cast<size_t>(std::floor((vertical ? rects[i].y : rects[i].x) / band));
    if (k < hash.size() && hash[k] == 0) hash[k] = static_cast<int>(i) + 1;
  }
  for (size_t k = 1; k < hash.size(); ++k)
    if (hash[k] == 0) hash[k] = hash[k - 1];
  hash[0] = 0;
  return hash;
}
}  // namespace

BitmapScroller::BitmapScroller(bool smoothing) : Bitmap(nullptr, smoothing) {
  firstStage_ = subscribe(events::kAddedToStage, [this](Event& e) {
    // Waits for the bitmap's own arrival on stage; the subscription then ends, so later arrivals
    // do not force a render.
    if (e.target != this) return;
    firstStage_.reset();
    invalidate(INVALID_SIZE_SCROLL);
    render();
  });
}

BitmapScroller::~BitmapScroller() { releaseRows(); }

void BitmapScroller::setWidth(double w) {
  if (w == viewWidth_) return;
  viewWidth_ = w;
  invalidate(INVALID_SIZE);
}

void BitmapScroller::setHeight(double h) {
  if (h == viewHeight_) return;
  viewHeight_ = h;
  invalidate(INVALID_SIZE);
}

void BitmapScroller::setScrollX(double v) {
  if (v == scrollX_) return;
  scrollX_ = v;
  invalidate(INVALID_SCROLL);
}

void BitmapScroller::setScrollY(double v) {
  v = roundHalfUp(v);
  if (v == scrollY_) return;
  scrollY_ = v;
  invalidate(INVALID_SCROLL);
}

void BitmapScroller::setBitmapCollection(const std::vector<std::shared_ptr<DisplayObject>>& value, double horzSpace,
                                         double vertSpace) {
  // Must run before the items are cleared, because it reaches the old rows through them.
  releaseRows();
  items_.clear();
  horzSpace_ = horzSpace;
  vertSpace_ = vertSpace;
  for (const auto& clip : value)
    if (auto* row = dynamic_cast<IScrollRow*>(clip.get())) {
      // The raw row pointer stays valid because the clip stored beside it holds the same object.
      row->scrollOwner_ = this;
      items_.push_back({clip, row, nullptr, 0});
    }
  indexCollection();
}

void BitmapScroller::indexCollection() {
  collectionRects_.clear();
  totalWidth_ = totalHeight_ = 0;
  for (const Item& item : items_) {
    const DisplayObject& c = *item.clip;
    Rect r{std::max(0.0, c.x()), std::max(0.0, c.y()), c.width(), c.height()};
    collectionRects_.push_back(r);
    totalWidth_ = std::max(totalWidth_, static_cast<int>(r.right()));
    totalHeight_ = std::max(totalHeight_, static_cast<int>(r.bottom()));
  }
  // The last item sets the band size for the whole list; a size of 0 yields no table, and lookups
  // then scan from the first item.
  bandH_ = collectionRects_.empty() ? 0 : collectionRects_.back().height;
  bandW_ = collectionRects_.empty() ? 0 : collectionRects_.back().width;
  collectionsHashY_ = bandEntries(collectionRects_, bandH_, true);
  collectionsHashX_ = bandEntries(collectionRects_, bandW_, false);
  // The remembered indices belong to the old rectangles.
  lasti_ = lasti2_ = -1;
}

void BitmapScroller::invalidate(const std::string& type) {
  if (invalid_) return;
  if (type == NEWNUMBERS) invalidnumbers_ = true;
  else if (type == INVALID_VISUALS) invalidVisuals_ = true;
  else if (type == INVALID_SIZE) invalidSize_ = true;
  else if (type == INVALID_SCROLL) invalidScroll_ = true;
  else invalidSize_ = invalidScroll_ = true;
  invalid_ = true;
}

void BitmapScroller::render() {
  if (!invalid_) return;
  // Fractional sizes round up and an empty view still gets one pixel: 320.4 by 0 becomes 321 by 1.
  const int w = std::max(1, static_cast<int>(std::ceil(viewWidth_)));
  const int h = std::max(1, static_cast<int>(std::ceil(viewHeight_)));
  if (invalidSize_ || !bitmapData() || bitmapData()->width() != w || bitmapData()->height() != h) {
    setBitmapData(std::make_shared<BitmapData>(w, h, true, 0));
    // Smoothing spreads a picture's edge by a pixel: the view draws and damages its own area only.
    setClipRect(Rect{0, 0, double(w), double(h)});
  } else {
    bitmapData()->fillRect(bitmapData()->rect(), 0);
  }
  done_.clear();
  placed_.clear();
  // Pulled down past the top: the first item lands the pulled distance below the view's top.
  const Point dest{0, scrollY_ < 0 ? -scrollY_ : 0};
  // With scrollY_ at -30 and a view 200 high, drawing starts 30 px down and has 170 px to fill.
  draw({scrollX_, scrollY_, viewWidth_, viewHeight_ - dest.y}, dest, true);
  bitmapData()->touch();
  invalidateContent();
  invalid_ = invalidSize_ = invalidScroll_ = invalidVisuals_ = invalidnumbers_ = false;
  setSmoothing(true);
}

const BitmapData& BitmapScroller::pixelsOf(Item& item) {
  const DisplayObject& c = *item.clip;
  const int w = std::max(1, static_cast<int>(std::ceil(c.width())));
  const int h = std::max(1, static_cast<int>(std::ceil(c.height())));
  // The cached pixels are reused while both the size and the clip's tree version are unchanged.
  if (!item.pixels || item.pixels->width() != w || item.pixels->height() != h || item.drawnVersion != c.treeVersion()) {
    item.pixels = std::make_shared<BitmapData>(w, h, true, 0);
    item.pixels->draw(c, Matrix::scaling(c.scaleX(), c.scaleY()));
    item.drawnVersion = c.treeVersion();
  }
  return *item.pixels;
}

void BitmapScroller::draw(Rect area, Point dest, bool first) {
  if (area.height <= 0 || area.width <= 0) return;
  const int c = calculateCollectionStartIndex({area.x, area.y});
  // No item is drawn twice in one render; meeting one again ends this branch of the recursion.
  if (c < 0 || done_.count(c)) return;
  done_.insert(c);
  Item& item = items_[c];
  if (invalidnumbers_) item.row->setNewNumber(1, true);
  // Renumbering, or a change since the last indexing, may have altered the height, so the
  // rectangles are rebuilt before one is read.
  if (item.clip->height() != collectionRects_[c].height) indexCollection();
  const Rect rect = collectionRects_[c];
  const double srcX = area.x - rect.x - horzSpace_;
  // With no spacing, a view 120 high scrolled to 70 meets the item at 50 to 100: srcY is 20 and 30
  // px are copied. The next area starts at content y 100, lands at view y 30 and has 90 px left.
  const double srcY = dest.y == 0 ? std::max(0.0, area.y - rect.y - vertSpace_) : 0;
  const double srcH = std::min(viewHeight_, rect.height - srcY);
  if (srcH > 0) {
    const BitmapData& pixels = pixelsOf(item);
    cairo_t* cr = cairo_create(bitmapData()->surface());
    // Replaces the pixels, alpha included, instead of blending over what is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, dest.x, dest.y, std::min(area.width, rect.width - srcX), srcH);
    cairo_clip(cr);
    cairo_set_source_surface(cr, pixels.surface(), dest.x - srcX, dest.y - srcY);
    cairo_paint(cr);
    cairo_destroy(cr);
    placed_.push_back({c, dest.y, srcY, srcH});
  }
  // The part of the area to the right of the item.
  if (area.right() > rect.right() && dest.y == 0 && first)
    draw({area.x + rect.width, area.y, area.right() - rect.right(), area.height}, {dest.x + rect.width, dest.y}, false);
  // The next item down starts where this one's copied part ends.
  const double copied = std::max(0.0, srcH);
  const Point below{dest.x, dest.y + copied};
  draw({area.x, area.y + copied, area.width, viewHeight_ - below.y}, below, false);
}

int BitmapScroller::bandStart(const std::vector<int>& hash, double coord, double band) const {
  // Falling back to 0 is a full scan from the first item; a coordinate past the table uses its
  // last band.
  if (band <= 0 || hash.empty() || coord < 0) return 0;
  auto k = std::min(hash.size() - 1, static_cast<size_t>(std::floor(coord / band)));
  return hash[k] > 0 ? hash[k] - 1 : 0;
}

int BitmapScroller::calculateCollectionStartIndex(Point p) const {
  const double pixH = bitmapData() ? bitmapData()->height() : 0;
  // At scrollY_ -30 the first area's y of -30 becomes 0; after an item 50 high the next one, 20,
  // becomes 50.
  if (scrollY_ > -pixH - 2 && scrollY_ <= 0) p.y += -scrollY_;
  p.x += 2;
  const int n = static_cast<int>(collectionRects_.size());
  for (int cand : {lasti_, lasti2_})
    if (cand >= 0 && cand < n && collectionRects_[cand].contains(p.x, p.y)) return cand;
  const int start = bandStart(collectionsHashY_, p.y, bandH_) + bandStart(collectionsHashX_, p.x, bandW_);
  for (int i = start; i < n; ++i) {
    const Rect& r = collectionRects_[i];
    // Giving up here relies on the items being ordered by their top edge.
    if (r.y > p.y) return -1;
    if (r.contains(p.x, p.y)) {
      if (lasti_ != lasti2_) lasti2_ = lasti_;
      lasti_ = i;
      return i;
    }
  }
  return -1;
}

int BitmapScroller::rowAt(Point p) const {
  // Only items placed by the last render can be hit, and the point is tested as given, without the
  // drawing's nudge.
  for (const Placed& d : placed_)
    if (collectionRects_[d.index].contains(p.x, p.y) && owns(items_[d.index].row)) return d.index;
  return -1;
}

int BitmapScroller::drawnRowShowing(int key) const {
  for (const Placed& d : placed_)
    if (d.index == key - 1) return d.index;
  return -1;
}

void BitmapScroller::releaseRows() {
  // A row that another scroller has taken over since then keeps its new owner.
  for (Item& item : items_)
    if (owns(item.row)) item.row->scrollOwner_ = nullptr;
}
