// MainMenuButton: the big "Start" / "Continue" button of the start and pause overlay. It draws its
// label in the big round display face into a bitmap and picks, of the five background pictures,
// the one whose width is nearest to the label's width + 75 px.
#pragma once

#include "game/DefaultButton.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/Text.h"

class MainMenuButton : public DefaultButton {
 public:
  explicit MainMenuButton(const Text& text, unsigned col = 0xFFA60A);
  ~MainMenuButton() override;

  void setButtAlpha(double a = 1);
  // The height of the label bitmap (130 px), which the overlay centres the button by.
  double height() const override { return 130; }
  void dispose() override;

  int chosenPicture() const { return chosen_; }
  int labelWidth() const { return textData_ ? textData_->width() : 0; }

  // Index 1..5 of the picture whose width is nearest to labelWidth + 75 (a tie takes the lower).
  static int choosePicture(int labelWidth, const int widths[5]);

 private:
  std::shared_ptr<BitmapData> textData_;
  std::shared_ptr<BitmapData> pictureData_, pressData_;
  int chosen_ = 0;
};
