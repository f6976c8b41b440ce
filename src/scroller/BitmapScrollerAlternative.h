// BitmapScrollerAlternative: a window onto a long column of equal-height virtual rows, shown with
// a small pool of row objects (IScrollRow). The pool covers the view and a buffer of rows above
// it; as the view moves, rows that fall out at one end move to the other, and each row placed in
// the view is told which virtual row (1-based) it shows now. A large jump moves the whole pool at
// once. Nothing is drawn outside the view: the scroller clips to its own rectangle, so a frame
// of scrolling redraws only the view's area. It handles no pointer input (ScrollBox does).
//
// Content coordinates put y = 0 at the top of virtual row 1; the scroll offset is the content y at
// the view's top, a whole number, negative while the content is pulled down past its top.
// Redraw requests (`invalidate`) of any kinds made between two renders merge into the next one.
// The pool must cover the view below its buffer: half the pool, plus one, plus the rows a view
// can touch (its height / row height + 2); twice the rows that fit the view is enough.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "scroller/IScrollRow.h"
#include "scroller/RowScroller.h"

class BitmapScrollerAlternative : public Sprite, public RowScroller {
 public:
  // Lookup results besides a pool index.
  static constexpr int kNoRow = -1;
  static constexpr int kPastEnd = -2;

  struct PoolRow {
    std::shared_ptr<DisplayObject> clip;
    IScrollRow* row;  // the same object as `clip`, seen as a row (lent)
  };

  BitmapScrollerAlternative();
  ~BitmapScrollerAlternative() override;

  // The view's size (not the content's).
  double width() const override { return viewWidth_; }
  double height() const override { return viewHeight_; }
  void setWidth(double w) override;
  void setHeight(double h) override;

  double scrollX() const { return scrollX_; }
  void setScrollX(double v);
  double scrollY() const override { return scrollY_; }
  void setScrollY(double v) override;

  int totalWidth() const { return totalWidth_; }
  int totalHeight() const override { return totalHeight_; }
  double viewHeight() const override { return viewHeight_; }
  double rowHeight() const { return rowHeight_; }

  // Takes the pool (rows that are no IScrollRow are left out) and lays it on the content: a buffer
  // of floor(myRows / 2) rows above the top, the rest from the top down. `virtNu` > 0 sets the
  // number of virtual rows. The rows become this scroller's, and no longer any other's.
  void setBitmapCollection(const std::vector<std::shared_ptr<DisplayObject>>& value, double horzSpace, double vertSpace,
                           int virtNu = -1, int myRows = -1);
  void setMaxRows(int i) override;
  int getMaxRows() const { return virtNo_; }

  using DisplayObject::invalidate;
  // Asks for a redraw of a kind; every kind asked for before the next render is kept.
  void invalidate(const std::string& type) override;
  // Redraws the view when a redraw is pending.
  void render() override;
  bool pending() const { return invalid_; }

  // The pool index of the row at a content point, with the drawing's rules: the point is nudged
  // 5 px right and down, and while the content is pulled down from its top a point at the view's
  // top measures from the content's top. kNoRow, or kPastEnd past the last virtual row.
  int calculateCollectionStartIndex(Point sampleCoord) const;
  // The pool index of the drawn row that covers a content point exactly (what a finger touches),
  // or kNoRow.
  int rowAt(Point contentPoint) const override;
  // The virtual row (1-based) that the pool row covers, and the drawn row showing a virtual row.
  int numberOf(int poolIndex) const;
  int drawnRowShowing(int number) const override;
  int keyOf(int poolIndex) const override { return numberOf(poolIndex); }
  std::shared_ptr<DisplayObject> rowClip(int i) const override { return pool_[i].clip; }
  IScrollRow* rowOf(int i) const override { return pool_[i].row; }

  const std::vector<PoolRow>& pool() const { return pool_; }
  bool owns(int poolIndex) const;
  bool owns(const IScrollRow* row) const override { return row && row->scrollOwner() == this; }
  // Gives the rows up: they leave the layer, and this scroller never touches them again.
  void releaseRows() override;
  // The view height the clip had at the last render.
  double maskHeight() const { return maskHeight_; }

 private:
  void placeRow(int i, double y);
  void resetToGrid();
  void draw();
  void rotateLastToFront();
  void rotateFirstToEnd();

  std::vector<PoolRow> pool_;
  std::vector<Rect> collectionRects_;
  int totalWidth_ = 0, totalHeight_ = 0;
  bool invalid_ = false, invalidSize_ = false, invalidScroll_ = false, invalidVisuals_ = false;
  bool invalidnumbers_ = true;
  bool maskMade_ = false;
  double maskWidth_ = 0, maskHeight_ = 0;
  double sampleArea2RowsHeight_ = 1;  // the buffer above the content
  int virtNo_ = 0;
  double rowHeight_ = 0;
  double viewWidth_ = 0, viewHeight_ = 0;
  double scrollX_ = 0, scrollY_ = 0;
  std::shared_ptr<Sprite> layer_ = make<Sprite>();
  std::vector<int> lastShown_;
  std::set<int> done_;
  Subscription firstStage_;
};
