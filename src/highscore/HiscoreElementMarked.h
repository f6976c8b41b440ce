// HiscoreElementMarked: the banner over the player's own row — a score row on a highlight that
// shows the own entry of the shown tab (place = its position + 1, the rounds from the entry's
// rounds text). The score table moves it with the list (`RegHighScore`). It takes no pointer
// input, so touches reach the list beneath.
#pragma once

#include "highscore/ScoreRowText.h"
#include "runtime/display/Container.h"
#include "runtime/storage/Value.h"

class HiscoreElementMarked : public Sprite {
 public:
  HiscoreElementMarked();

  // Shows the entry, or turns the banner transparent for none (or a position of −2 or less).
  void setLastHighscore(const storage::Value::Array* entry);

  double width() const override { return width_; }
  double height() const override { return height_; }
  long long currentNumber() const { return current_; }
  const ScoreRowText& fields() const { return text_; }

 private:
  ScoreRowText text_{"highscoreelementmarked", "banner_mc"};
  double width_ = 0, height_ = 0;
  long long current_ = 0;
};
