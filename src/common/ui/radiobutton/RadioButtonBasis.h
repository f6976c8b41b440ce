// RadioButtonBasis: a radio button with a text label and eight looks, one visible at a time: the
// resting, pointer-over, pressed and disabled look of its off and on states (artwork
// "RadioButtonBasis": `up_mc`, `over_mc`, `pressed_mc`, `disabled_mc` and `selectedUp_mc`,
// `selectedOver_mc`, `selectedPressed_mc`, `selectedDisabled_mc`; the label `tex_txt`, which
// grows to the right with its text). It never switches itself: a release over it sends
// "passOnKey" (bubbling), and its owner decides and sets `activated`.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "common/ui/radiobutton/IRadioButton.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

class RadioButtonBasis : public Clip, public IRadioButton {
 public:
  enum class Phase { Resting, Over, Pressed, Disabled };
  static constexpr const char* kSkins[2][4] = {
      {"up_mc", "over_mc", "pressed_mc", "disabled_mc"},
      {"selectedUp_mc", "selectedOver_mc", "selectedPressed_mc", "selectedDisabled_mc"}};

  explicit RadioButtonBasis(const std::string& s);

  bool activated() const override { return activated_; }
  // Ignored while disabled; otherwise shows the pointer-over look of the new state when the
  // pointer is over the button, else its resting look.
  void setActivated(bool on) override;
  TextField& textfield() override { return *tex_; }

  void enableButton();
  void disableButton();
  // Blocks or unblocks the pointer and the `activated` setter without changing the look.
  bool disabled = false;

  // The name of the one visible skin.
  std::string visibleSkin() const;

 private:
  void show(Phase p);

  std::array<std::array<std::shared_ptr<DisplayObject>, 4>, 2> skins_;
  std::shared_ptr<TextField> tex_;
  bool activated_ = false;
  bool isMouseOver_ = false;
};
