// Round: the round number of a one-player game, with its label `inner_mc` in the interface
// language. Writes are ignored in a two-player game.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"

class Round : public Clip {
 public:
  void artReady() override;
  int score() const { return round_; }
  void setScore(int v);
  std::shared_ptr<Clip> label() const { return child<Clip>("inner_mc"); }

  storage::Value status() const { return storage::Value(storage::Value::Array{storage::Value(round_)}); }
  void setStatus(const storage::Value& a);
  static bool validStatus(const storage::Value& a);

 private:
  void draw();
  int round_ = 0;
  std::shared_ptr<Bitmap> image_;
};
