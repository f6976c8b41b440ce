// LetterButton: one key of the letter keyboard. A key can be used once per word: a press shows its
// pressed layer and disables it until the next word. The hint makes it pulse until it is pressed.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"
#include "runtime/time/Tween.h"

class LetterButton : public Clip {
 public:
  void artReady() override;

  void init(char16_t letter);
  void reset();
  void highlight();
  char16_t myLetter() const { return letter_; }
  bool enabled() const { return enabled_; }
  bool pressedShown() const { return pressed_ && pressed_->alpha() > 0; }
  bool pulsing() const { return pulsing_; }
  const std::shared_ptr<DisplayObject>& highlightLayer() const { return highlight_; }

  // [letter colour, hint tint, pressed tint]; a negative entry keeps the drawn colour.
  std::vector<int> colors{0xFFFFFF, -1, -1};

  storage::Value statuss() const;
  void setStatuss(const storage::Value& a);
  static bool validStatuss(const storage::Value& a);

 private:
  void press();
  void pulse(double from, double to);
  std::shared_ptr<DisplayObject> pressed_, highlight_;
  std::shared_ptr<Bitmap> image_;
  char16_t letter_ = u'A';
  bool enabled_ = true;
  bool pulsing_ = false;
  std::shared_ptr<Tween> pulseTween_;
};
