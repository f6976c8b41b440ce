// HiscoreElement: one row of the score list, a pooled row of the shared `ScrollBox`. Given a
// row number it shows that record of the list the shown table offers (`reghiscore`): the place,
// the name, the points, the rounds and the flag, with a stripe on odd places. Past the end of a
// short list it shows only the place; past the end of a long one (more than 13 rows) nothing. It
// also binds the table's own-entry banner to the row that shows the player's own entry. Taps do
// nothing.
#pragma once

#include <memory>

#include "highscore/ScoreRowText.h"
#include "runtime/display/Container.h"
#include "scroller/IScrollRow.h"

class RegHighScore;

class HiscoreElement : public Sprite, public IScrollRow {
 public:
  // A list longer than this leaves the rows past its end transparent.
  static constexpr int kShortList = 13;

  // The table whose list every row shows.
  static std::weak_ptr<RegHighScore> reghiscore;

  HiscoreElement();

  void setNewNumber(int no, bool invalid) override;
  void pressed() override {}
  void unpressed() override {}
  void clicked() override {}

  // The stripe's size at the row's scale, rounded.
  double width() const override { return width_; }
  double height() const override { return height_; }

  int currentNumber() const { return current_; }
  const ScoreRowText& fields() const { return text_; }
  DisplayObject& stripe() const { return *text_.background; }

 private:
  ScoreRowText text_{"hiscoreElement", "greyLine_mc"};
  double width_ = 0, height_ = 0;
  int current_ = 0;
};
