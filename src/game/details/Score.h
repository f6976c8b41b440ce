// Score: the points of a one-player game. A new value counts up from the one shown in about
// fifteen 80 ms steps; 0 shows at once. Writes are ignored in a two-player game.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/time/Timer.h"

class Score : public Clip {
 public:
  static constexpr unsigned kColor = 0xEFEFEF;
  void artReady() override;

  int score() const { return points_; }
  void setScore(int v);
  int shown() const { return shown_; }

  storage::Value status() const { return storage::Value(storage::Value::Array{storage::Value(points_)}); }
  void setStatus(const storage::Value& a);
  static bool validStatus(const storage::Value& a);

 private:
  void draw();
  int points_ = 0, shown_ = 0, step_ = 1;
  Timer timer_{80, 0};
  std::shared_ptr<Bitmap> image_;
};
