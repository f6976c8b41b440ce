// BitmapScroller: the touch list's second way of showing its rows. It is one bitmap whose pixels
// are the view: at each render it copies into them the visible parts of a collection of items,
// each an IScrollRow display object whose own pixels it takes (drawn afresh only when the item
// changed). The display tree thus holds one object whatever the number of items. The items stay
// where they are (negative coordinates count as 0); there are no virtual rows, and at a
// renumbering every item drawn is told it is number 1. The content is as tall as its lowest item's
// foot. The view draws (and damages) only its own rectangle.
//
// The items follow each other down the view: the first item's visible part lands at the view's
// top (or, while the content is pulled down, at the pulled-down distance), each further item
// directly below the one before, until the view is full or the items run out. Each step of the
// draw chain hands the next one the destination offset just below what it copied and the view
// height still to fill, and the next area starts at the foot of the part just copied.
//
// A lookup first tries the last two items found, then starts its scan at the entry of the point's
// band (bands are one item high, and wide) instead of at the first item.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "scroller/RowScroller.h"

class BitmapScroller : public Bitmap, public RowScroller {
 public:
  explicit BitmapScroller(bool smoothing = false);
  ~BitmapScroller() override;

  // The view's size, stored unrounded.
  double width() const override { return viewWidth_; }
  double height() const override { return viewHeight_; }
  void setWidth(double w) override;
  void setHeight(double h) override;
  double scrollX() const { return scrollX_; }
  void setScrollX(double v);
  double scrollY() const override { return scrollY_; }
  // Rounded to a whole number; no offset is refused, however short the content.
  void setScrollY(double v) override;

  int totalWidth() const { return totalWidth_; }
  // The bottom of the lowest item.
  int totalHeight() const override { return totalHeight_; }
  double viewHeight() const override { return viewHeight_; }
  void setMaxRows(int) override {}
  void reindex() override { indexCollection(); }

  // Takes the items (objects that are no IScrollRow are left out) and indexes them.
  void setBitmapCollection(const std::vector<std::shared_ptr<DisplayObject>>& value, double horzSpace,
                           double vertSpace);
  // Rebuilds the items' rectangles and the bands' start entries.
  void indexCollection();

  using DisplayObject::invalidate;
  // The first request after a render decides what the next render does; later ones merge into it.
  void invalidate(const std::string& type) override;
  void render() override;
  bool pending() const { return invalid_; }
  void clear() {}

  // The item at a content point with the drawing's rules (the point nudged 2 px right; while the
  // content is pulled down a point at the view's top measures from the content's top), or −1.
  int calculateCollectionStartIndex(Point sampleCoord) const;

  int rowAt(Point contentPoint) const override;
  int keyOf(int index) const override { return index + 1; }
  int drawnRowShowing(int key) const override;
  std::shared_ptr<DisplayObject> rowClip(int i) const override { return items_[i].clip; }
  IScrollRow* rowOf(int i) const override { return items_[i].row; }
  bool owns(const IScrollRow* row) const override { return row && row->scrollOwner() == this; }
  void releaseRows() override;

  const std::vector<Rect>& collectionRects() const { return collectionRects_; }
  // The items drawn by the last render, in the order drawn, with where each landed in the view.
  struct Placed {
    int index;
    double destY;
    double sourceY;
    double height;
  };
  const std::vector<Placed>& lastDrawn() const { return placed_; }

 private:
  struct Item {
    std::shared_ptr<DisplayObject> clip;
    IScrollRow* row;  // the same object as `clip`, seen as a row (lent)
    std::shared_ptr<BitmapData> pixels;
    std::uint64_t drawnVersion = 0;
  };
  void draw(Rect area, Point dest, bool first);
  const BitmapData& pixelsOf(Item& item);
  int bandStart(const std::vector<int>& hash, double coord, double band) const;

  std::vector<Item> items_;
  std::vector<Rect> collectionRects_;
  std::vector<int> collectionsHashY_, collectionsHashX_;
  double bandH_ = 0, bandW_ = 0;
  mutable int lasti_ = -1, lasti2_ = -1;
  int totalWidth_ = 0, totalHeight_ = 0;
  bool invalid_ = false, invalidSize_ = false, invalidScroll_ = false, invalidVisuals_ = false;
  bool invalidnumbers_ = true;
  double viewWidth_ = 0, viewHeight_ = 0;
  double scrollX_ = 0, scrollY_ = 0;
  double horzSpace_ = 0, vertSpace_ = 0;
  std::set<int> done_;
  std::vector<Placed> placed_;
  bool reindexNeeded_ = false;
  Subscription firstStage_;
};
