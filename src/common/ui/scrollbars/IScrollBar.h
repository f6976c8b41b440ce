// IScrollBar: what a component offers the vertical scroll bar that drives it: a scroll position in
// pixels from the top of its content, the largest position, and the visible height (one page).
// The component also tells the bar when its content or position changed ("cursorUpdate" or
// "cursorUpdateV") and passes it the mouse wheel over it, through the dispatcher it names.
#pragma once

class EventDispatcher;

class IScrollBar {
 public:
  virtual ~IScrollBar() = default;
  virtual double scrollPosV() const = 0;
  virtual void setScrollPosV(double v) = 0;
  virtual double maxScrollPosV() const = 0;
  virtual double pageHeight() const = 0;
  // Where the bar listens for "cursorUpdate", "cursorUpdateV" and "mouseWheel".
  virtual EventDispatcher& scrollEvents() = 0;
};
