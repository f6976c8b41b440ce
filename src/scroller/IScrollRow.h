// IScrollRow: what a row of a scrolled list offers the list and its scroller. A row is a display
// object that also derives from this class. The scroller tells it which virtual row it shows now
// (`setNewNumber`, 1-based); the list tells it when it is pressed, let go and clicked. Only a few
// row objects exist, so one row shows many virtual rows in turn as the list moves.
//
// A row belongs to one scroller at a time: the scroller that took it last. A scroller that has
// lost a row (a newer list took the pool) never moves, shows or calls it again.
#pragma once

#include <climits>

class IScrollRow {
 public:
  // The number that stands for no row: a row given it forgets what it shows.
  static constexpr int kNoRow = INT_MAX;

  virtual ~IScrollRow() = default;
  // Shows virtual row `no` of the owner's data; redraws only when `no` differs from what it shows
  // or `invalid` is true. A number past the end of the data is the row's own business.
  virtual void setNewNumber(int no, bool invalid) = 0;
  // The pressed look, and back to the normal look (also called on a row that is not pressed).
  virtual void pressed() = 0;
  virtual void unpressed() = 0;
  // Acts on the row's choice.
  virtual void clicked() = 0;

  // The scroller that owns the row now (an identity only, never dereferenced).
  const void* scrollOwner() const { return scrollOwner_; }

 private:
  friend class BitmapScrollerAlternative;
  friend class BitmapScroller;
  const void* scrollOwner_ = nullptr;
};
