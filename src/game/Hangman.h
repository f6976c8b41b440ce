// Hangman: the gallows figure. It draws the gallows and the hanged man one step per wrong guess —
// a step of 1, 1.5 or 2.2 of its twelve by difficulty — one frame of its 722 per tick, and runs the
// game-over sequence when it reaches the last step. Its frames are computed from the artwork's
// strokes. It also holds the key block `stepping` that the letter keys test.
#pragma once

#include <memory>
#include <string>

#include "audio/SoundObject.h"
#include "runtime/display/Clip.h"
#include "runtime/display/StrokeArt.h"
#include "runtime/media/Sound.h"
#include "runtime/storage/Value.h"

class Vexilune;
namespace media {
class SoundChannel;
}

class Hangman : public Clip {
 public:
  static constexpr int kFrames = 722;
  // The steps from the bare gallows to the hanged figure, and the stop frame of each.
  static constexpr int kSteps = 12;
  static constexpr int kStops[kSteps + 1] = {0, 73, 133, 199, 257, 308, 364, 419, 489, 550, 613, 672, 722};
  static bool stepping;

  Hangman();
  void artReady() override;

  void fault();
  void reset(Vexilune* sp);
  void changeScribble(int s = 0);

  std::string diff = "1";
  double targetStep() const { return targetStep_; }
  int reachedStep() const { return reached_; }
  double doSteps() const { return doSteps_; }
  bool drawing() const { return drawing_; }
  // The figure is hanged (or set to be): later misses change nothing.
  bool hanged() const { return reached_ >= kSteps || targetStep_ >= kSteps; }

  storage::Value statuss() const;
  // Takes a saved state; false (and nothing changed) when it does not have the saved shape.
  bool setStatuss(const storage::Value& a);
  static bool validStatuss(const storage::Value& a);

  // The stop frame of a step (frame 1 for step 0).
  static int stopFrame(int step) { return step <= 0 ? 1 : kStops[step]; }
  // Halves go up: 1.5 → 2, 10.5 → 11.
  static int roundStep(double s);

 protected:
  void frameChanged() override;

 private:
  void tick();
  void stopDrawing();
  void playDrawSound();
  void stopDrawSound();
  void hang();

  Vexilune* sp_ = nullptr;
  std::shared_ptr<StrokeArt> figure_;
  double targetStep_ = 0;
  int reached_ = 0;
  double doSteps_ = 1;
  bool drawing_ = false;
  ListenerId tickListener_ = 0;
  media::Sound drawSound_;
  std::shared_ptr<media::SoundChannel> drawChannel_;
  SoundObject ohhh_{"/sound/Ohhh.mp3"};
  SoundObject wrong_{"sound/wrong.mp3"};
};
