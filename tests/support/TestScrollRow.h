// TestScrollRow: a plain list row for the scroller tests and benchmarks: a filled bar with its
// virtual row number as text. It records what the list and the scroller asked of it (numbers,
// redraws, pressed looks, clicks) in a log shared by all rows of one list, and turns transparent
// for numbers past the end of its data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "scroller/IScrollRow.h"

class TestScrollRow : public Sprite, public IScrollRow {
 public:
  using Log = std::vector<std::string>;
  TestScrollRow(double width, double height, int dataRows, std::shared_ptr<Log> log);

  // A pool of `count` rows sharing one log.
  static std::vector<std::shared_ptr<DisplayObject>> pool(int count, double width, double height, int dataRows,
                                                          const std::shared_ptr<Log>& log);

  void setNewNumber(int no, bool invalid) override;
  void pressed() override;
  void unpressed() override;
  void clicked() override;

  int number() const { return number_; }
  bool isPressed() const { return pressed_; }
  int redraws() const { return redraws_; }

 private:
  void paint();
  double width_, height_;
  int dataRows_;
  std::shared_ptr<Log> log_;
  std::shared_ptr<Shape> bar_ = make<Shape>();
  std::shared_ptr<TextField> label_ = make<TextField>();
  int number_ = kNoRow;
  bool pressed_ = false;
  int redraws_ = 0;
};
