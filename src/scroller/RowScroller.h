// RowScroller: what the touch list asks of the scroller that shows its rows, so that one list can
// run over either of the two: the pooled scroller (a few live row objects recycled over many
// virtual rows) or the blitting scroller (copies of every item's pixels in one bitmap). Rows are
// named by their index in the scroller's collection; a row's key names what it shows (the pooled
// scroller's virtual row number), so that a tap clicks the row that was pressed wherever the drag
// took it.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "scroller/IScrollRow.h"

class DisplayObject;

class RowScroller {
 public:
  // The kinds of redraw request.
  static constexpr const char* INVALID_SIZE = "size";
  static constexpr const char* INVALID_SCROLL = "scroll";
  static constexpr const char* INVALID_SIZE_SCROLL = "all";
  static constexpr const char* INVALID_VISUALS = "visuals";
  static constexpr const char* NEWNUMBERS = "newnumbers";

  virtual ~RowScroller() = default;

  // Asks for a redraw of a kind ("size", "scroll", "all", "visuals", "newnumbers"), and redraws.
  virtual void invalidate(const std::string& type) = 0;
  virtual void render() = 0;

  // The scroll offset (content y at the view's top) and the content's height.
  virtual double scrollY() const = 0;
  virtual void setScrollY(double v) = 0;
  virtual int totalHeight() const = 0;
  virtual double viewHeight() const = 0;
  // The number of virtual rows, where the scroller has them.
  virtual void setMaxRows(int rows) = 0;
  // Measures the collection anew before a refresh, where the scroller keeps measures.
  virtual void reindex() {}

  // The drawn row that covers a content point exactly (what a finger touches), or −1.
  virtual int rowAt(Point contentPoint) const = 0;
  // What the row shows (a key above 0), and the drawn row that shows a key (−1: none).
  virtual int keyOf(int index) const = 0;
  virtual int drawnRowShowing(int key) const = 0;
  virtual std::shared_ptr<DisplayObject> rowClip(int index) const = 0;
  virtual IScrollRow* rowOf(int index) const = 0;
  // Whether the scroller owns a row now, and giving every row up.
  virtual bool owns(const IScrollRow* row) const = 0;
  virtual void releaseRows() = 0;
};
