// OverBlur: the full-screen overlay in front of the board before each word ("Start") and while
// the game is paused ("Continue"): a blurred snapshot of the play field, a chalk-scratch
// decoration, one big button and two social buttons. While it shows, the clock of the word stands
// still; a tap on the big button takes it away behind a short black cover. While it is away it
// keeps neither its snapshot nor its button: both are made again the next time it shows.
#pragma once

#include <memory>

#include "game/MainMenuButton.h"
#include "game/results/ResultButton.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class Vexilune;

class OverBlur : public Clip {
 public:
  // The two kinds of overlay: before a word, and while the game is paused.
  static constexpr int kStart = 0;
  static constexpr int kPause = 1;

  explicit OverBlur(Vexilune& sp);
  ~OverBlur() override;

  void recreate(const DisplayObject& blurLayer, int type = kStart, bool atOnce = false);
  int type() const { return type_; }
  const std::shared_ptr<MainMenuButton>& bigButton() const { return button_; }
  bool leaving() const { return leaving_; }
  // The big button's text for a type and an interface language.
  static Text buttonText(int type, const std::string& language);

 private:
  void shown();
  void tapped();
  void socialTap(bool facebook);
  void letGo();
  Vexilune& sp_;
  int type_ = 0;
  std::shared_ptr<BitmapData> snapshotData_;
  std::shared_ptr<Bitmap> snapshot_;
  std::shared_ptr<Bitmap> cover_;
  std::shared_ptr<DisplayObject> scratch_;
  std::shared_ptr<Clip> light_, dark_;
  std::shared_ptr<MainMenuButton> button_;
  Timer coverTimer_{100, 1};
  std::shared_ptr<Tween> coverTween_;
  bool leaving_ = false;
};
