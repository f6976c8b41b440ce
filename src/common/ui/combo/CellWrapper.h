// CellWrapper: the list of a combo box. It scrolls a column of CellBasis cells, one page high,
// with a VerticalScrollbar at its right that it drives (it is the bar's IScrollBar), and keeps
// which cell is selected. It listens to no keys: its owner calls the arrow operations and
// enterHandler(). A scroll glides to its target in kScrollSeconds, whole pixels at a time; the
// target is what scrollPosV() answers at once.
//
// Events, none bubbling: "cursorUpdate" (an arrow operation ran, the page height was set, an entry
// was added, or the list was emptied), "cursorUpdateH" (an entry was added), "arrowSel" (an arrow
// operation ran) and "passOnKey" (a cell was clicked, or enterHandler() was called).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/combo/CellBasis.h"
#include "common/ui/scrollbars/IScrollBar.h"
#include "common/ui/scrollbars/VerticalScrollbar.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Tween.h"

class CellWrapper : public Clip, public IScrollBar {
 public:
  static constexpr double kScrollSeconds = 0.15;
  static constexpr double kBarWidth = 14;

  CellWrapper(double wid = 100, double hei = 100);
  ~CellWrapper() override;

  void addEntry(const std::string& value);
  // Removes every cell and their listeners, and puts the list back as it was before its first
  // entry: scrolled to the top, the background one empty page, the bar hidden.
  void leeren();
  int length() const { return static_cast<int>(cells_.size()); }
  const std::vector<std::shared_ptr<CellBasis>>& cells() const { return cells_; }

  // [index, text] of the first selected cell, or nothing; setting selects the cell at `index`
  // (an index outside the list is ignored).
  std::optional<std::pair<int, std::string>> aktSelected() const;
  void setAktSelected(int index);

  void arrowUp();
  void arrowDown();
  void enterHandler();

  // IScrollBar.
  double scrollPosV() const override { return newScrollV_; }
  void setScrollPosV(double v) override;
  double maxScrollPosV() const override;
  double pageHeight() const override { return hoehe_; }
  EventDispatcher& scrollEvents() override { return *this; }

  // `_breite` + the bar's width, whether the bar shows or not.
  double width() const override { return breite_ + kBarWidth; }
  void setWidth(double w) override;
  double height() const override { return hoehe_; }
  void setHeight(double h) override;

  int shownScroll() const { return myScrollV_; }
  VerticalScrollbar& scrollbar() { return *bar_; }
  const Shape& background() const { return *background_; }
  double backgroundHeight() const { return backgroundH_; }
  const Container& cellsLayer() const { return *cellsLayer_; }

 private:
  void widthLayout();
  void drawBackground(double h);
  void scrollTo(double target);
  void send(const char* type);
  void selectOnly(int index);
  int lastSelected() const;

  double breite_, hoehe_;
  std::vector<std::shared_ptr<CellBasis>> cells_;
  std::vector<Subscription> cellClicks_;
  std::shared_ptr<Sprite> cellsLayer_ = make<Sprite>();
  std::shared_ptr<Sprite> mask_ = make<Sprite>();
  std::shared_ptr<DisplayObject> faderUp_, faderDown_;
  std::shared_ptr<Shape> maskRect_ = make<Shape>();
  std::shared_ptr<Shape> background_ = make<Shape>();
  double backgroundH_ = 0;
  std::shared_ptr<VerticalScrollbar> bar_;
  double newScrollV_ = 0;
  int myScrollV_ = 0;
  std::shared_ptr<Tween> scrollTween_;
};
