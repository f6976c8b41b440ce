// ComboBasis: the head button of a combo box. It shows one of four skins of its artwork
// ("ComboBasis": `_up_mc`, `_over_mc`, `_down_mc` pressed and `_disabled_mc`) and the chosen text
// `_tex`, and takes the pointer as a whole. It sends "passOnKey" (bubbling) when pressed down, not
// on release; a disabled head sends nothing and keeps its disabled skin.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

class ComboBasis : public Clip {
 public:
  explicit ComboBasis(double breite = 200);

  void setText(const std::string& t);
  std::string text() const;
  void enableButton();
  void disableButton();
  bool disabled() const { return disabled_; }

  // The alpha of the four skins (up, over, down, disabled).
  struct Look {
    double up, over, down, disabled;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  TextField& field() { return *tex_; }

 private:
  void show(double up, double over, double down, double disabled);

  std::shared_ptr<DisplayObject> up_, over_, down_, disabledSkin_;
  std::shared_ptr<TextField> tex_;
  bool disabled_ = false;
  bool mouseOv_ = false;
};
