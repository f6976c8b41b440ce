// CellBasis: one entry of a combo box's list. It shows one of four skins of its artwork
// ("CellBasis": `_up_mc`, `_over_mc`, `_down_mc` pressed and `_selected_mc`) and its text `_tex`,
// and takes the pointer as a whole. A release over it sends "cellClick" (bubbling), also when the
// press began elsewhere. It does not select itself: its list does, through selectMe().
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

class CellBasis : public Clip {
 public:
  // While true, a pointer entering any cell leaves its look alone (an owner moving the selection
  // with the arrow keys may set it).
  static bool arrowAction;

  explicit CellBasis(double breite = 200);

  bool iAmSelect() const { return select_; }
  std::string text() const;
  void setText(const std::string& t);
  // Every skin takes the width, the text the width − 2.
  void setWidth(double w) override;
  void selectMe();
  void unSelectMe();

  // The alpha of the four skins (up, over, down, selected), for looks and tests.
  struct Look {
    double up, over, down, selected;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  bool mouseOver() const { return mouseOv_; }
  TextField& field() { return *tex_; }

 private:
  void show(double up, double over, double down, double selected);
  void onOver();
  void onOut();
  void onDown();
  void onUp();

  std::shared_ptr<DisplayObject> up_, over_, down_, selected_;
  std::shared_ptr<TextField> tex_;
  bool select_ = false;
  bool mouseOv_ = false;
};
