// Vexilune: the game controller, one clip made once at start-up that holds the whole game. It owns
// the screen state `menuStatus`, the black full-screen `fader` under every dialog (with one slot
// for its running fade), the play-field layer and the advert layer, and it hears the app's
// activate and deactivate. It creates the game once, when it reaches the stage.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Tween.h"

class Vexilune : public Clip {
 public:
  static std::string menuStatus;
  static int maxWordLen;
  static bool _is2PlayerGame;
  static bool finishedGame;

  Vexilune(double width, double height, std::shared_ptr<DisplayObject> advertLayer);
  ~Vexilune() override;

  // The design size given at construction, not the drawn extent.
  double width() const override { return width_; }
  double height() const override { return height_; }

  // Back to the board after a dialog: "mainScreen", keyboard focus here, fader fades out.
  void mainScreen(bool noFade = false);

  void focusIn();
  void focusOut();

  // Creates the game (runs once, when the controller first reaches the stage).
  void doInit();

  const std::shared_ptr<Sprite>& fader() const { return fader_; }
  const std::shared_ptr<Clip>& playFieldLayer() const { return playField_; }
  bool inited() const { return inited_; }
  int rateCounter() const { return rateCounter_; }

  // The fader behaviours of the showing operations. Every fade is linear and replaces the one
  // running in the fader's single slot.
  void faderFadeTo(double alpha, double seconds, bool hideAtEnd = false);  // from the present alpha
  void faderFadeFromZero(double alpha, double seconds);                     // 0 → alpha
  void faderShowAt(double alpha);                                           // at once, on top

 private:
  double width_, height_;
  std::shared_ptr<DisplayObject> advertLayer_;
  std::shared_ptr<Clip> playField_;
  std::shared_ptr<Sprite> fader_;
  std::shared_ptr<Tween> faderTween_;
  bool created_ = false;
  bool inited_ = false;
  int rateCounter_ = 0;
};
