// A2Score: one player's points and name in a two-player game. The name is drawn twice, in the text
// colour and in the highlight colour that marks the guesser; long names end in "...".
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class A2Score : public Clip {
 public:
  void artReady() override;
  int score() const { return points_; }
  void setScore(int v);
  void setActive(bool on);
  void setMyName(const Text& name);
  const Text& shownName() const { return shownName_; }
  bool highlighted() const { return highlight_ && highlight_->visible(); }

  std::vector<unsigned> colors{0xFFFFFF, 0xC8EC04};

  storage::Value status() const;
  void setStatus(const storage::Value& a);
  static bool validStatus(const storage::Value& a);

  // The name as it fits: whole when its last character ends within 220 px, else cut before the
  // last character that ends left of 200 px, with "..." (or "..." alone).
  static Text fitName(const Text& name);

 private:
  void drawPoints();
  void releaseNames();
  int points_ = 0;
  std::shared_ptr<Bitmap> pointsImage_, normal_, highlight_;
  Text shownName_;
};
