// SettingsText: one row of the list dialog, a two-state button drawn into bitmaps that the touch
// list drives (no listeners of its own). It shows a label and a check mark and, below its look,
// the separator line `Trenner`. Rows are pooled: the list tells a row which record it shows now
// (`setNewNumber`) and the row reads the label and the mark from the dialog that shows it (its
// `mother`). A row past the end of the records is transparent.
// Each row is named "row:" and its label while it shows one, so read-outs of the screen can find it.
#pragma once

#include "game/results/ResultButton.h"
#include "scroller/IScrollRow.h"

class GeneralSelection;

class SettingsText : public ResultButton, public IScrollRow {
 public:
  SettingsText();

  // The 0-based index of the record shown, −1 for none.
  int myNo = -1;

  void setNewNumber(int no, bool invalid) override;
  void pressed() override;
  void unpressed() override;
  void clicked() override;
  // Reads the record at `myNo` again and redraws both looks.
  void redrawMe();

  // The size of the normal look at design size (the separator below it not counted).
  double width() const override { return width_; }
  double height() const override { return height_; }

 private:
  std::shared_ptr<GeneralSelection> owner() const;
  double width_ = 0, height_ = 0;
};
