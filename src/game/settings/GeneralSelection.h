// GeneralSelection: the list dialog of the settings. A window with a title, a touch-scrolled list
// of rows (one label each, with a check mark), a bottom button and a back button, shown at 1.3
// times its artwork's size. In single choice a tapped row marks itself, the dialog fades out and
// sends "done"; in multiple choice a tap toggles the row (and the caller's flag) and the bottom
// button ends the choice with "done". The back button ends it with "none" after fading the
// settings backdrop out. The bottom and back buttons put back the screen state (`menuStatus`) the
// dialog found when it was shown; a row tap leaves that to the opener.
//
// Every close runs one 0.4 s fade; a later close stops the earlier fade, whose end then never
// comes, so one dialog sends exactly one event. Indices are checked: a marked index outside the
// labels marks nothing and reads back as −1; the caller's flags are padded with false to one per
// label.
//
// All dialogs share one pool of `SettingsText` rows, made by the first dialog and never rebuilt;
// each dialog builds its own `ScrollBox` over the pool and makes itself the rows' owner when it is
// shown, so a row tap only ever reaches the dialog on screen. The window and the title are drawn
// once into a bitmap, at the scale the dialog is shown at, when it first reaches the stage; a title
// too long for the room left of the back button shrinks, and wraps when it must.
#pragma once

#include <memory>
#include <vector>

#include "game/settings/SelectionHost.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/text/Text.h"
#include "runtime/time/Tween.h"

class BackButton;
class ScrollBox;
class SettingsText;
class TextField;
class TimeOverPlayAgain;

class GeneralSelection : public Clip {
 public:
  static constexpr double kScale = 1.3;
  static constexpr double kFadeInSeconds = 0.5;
  static constexpr double kFadeOutSeconds = 0.4;
  // The list's left edge, in the dialog's own units.
  static constexpr double kListX = -223;

  // One row of the list: where it lies (for information), its label and whether it is marked.
  struct Record {
    double x = kListX;
    double y = 0;
    Text label;
    bool marked = false;
  };

  GeneralSelection(SelectionHost host, std::string menuStatus, std::vector<Text> labels, int activeIndex, Text title,
                   bool multiSelect = false, std::shared_ptr<std::vector<bool>> multiSelectActiveIndex = nullptr,
                   const Text& buttonText = u"Abbrechen", const Text& prevText = u"Zurück",
                   const Text& nextText = u"Weiter", bool isOkayButton = false);
  ~GeneralSelection() override;

  // The scroll list of the dialog built last, and the shared row pool.
  static std::shared_ptr<ScrollBox> scrollBox();
  static const std::vector<std::shared_ptr<SettingsText>>& rowPool();
  // Lets the pool go (tests, and the end of the app); the next dialog makes a new one.
  static void releasePool();

  // One page of records, in list order.
  std::vector<std::vector<Record>> pages;
  bool multiSelect = false;
  // The caller's flags, one per label (multiple choice); changed in place.
  std::shared_ptr<std::vector<bool>> multiSelectActiveIndex;

  // The window height in the dialog's own units, and on screen (times the scale).
  double height() const override { return windowHeight_; }
  double height2() const { return windowHeight_ * scaleY(); }
  // The chosen index: the row last tapped in single choice, else the given index (−1 when it
  // lies outside the labels); always −1 in multiple choice.
  int statusIndex() const { return chosen_; }
  // The marked labels, in list order.
  std::vector<Text> statusMulti() const;
  // Single choice: marks record i (−1: none) and closes when `done`. Multiple choice: toggles
  // record i. Then redraws row t when given. An index outside the labels marks nothing.
  void setConfig(int i = -1, bool done = true, SettingsText* t = nullptr);
  // Fades out, removes the dialog and sends "done" (the single-choice close).
  void close();
  void dispose() override;

  // The row height of the pool, and the list's area height and top.
  static double rowHeight();
  double listArea() const { return area_; }
  double listTop() const { return listTop_; }
  const std::shared_ptr<TimeOverPlayAgain>& bottomButton() const { return cancel_; }
  // The title's field (drawn into the window's bitmap; not on the display list).
  std::shared_ptr<TextField> titleField() const;
  const std::shared_ptr<BackButton>& backButton() const { return back_; }
  const std::shared_ptr<ScrollBox>& list() const { return list_; }
  // Whether a close fade runs, and whether the dialog has sent its event.
  bool closing() const { return fade_ && fade_->running() && fadingOut_; }
  bool finished() const { return finished_; }

 private:
  enum class End { Choice, Bottom, Back };
  void makePool(double designHeight);
  void setWindowHeight(Container& window, double h);
  // Fits the title between the window's left edge and the back button.
  void fitTitle(TextField& title);
  void entered();
  void drawWindow();
  void fadeOut(End end);
  void ended(End end);

  SelectionHost host_;
  std::string status_;
  std::string statusBefore_;
  bool shown_ = false;
  std::vector<Text> labels_;
  int chosen_ = -1;
  Text title_;
  double windowHeight_ = 0;
  double area_ = 0;
  double listTop_ = 0;
  std::shared_ptr<Sprite> drawing_;  // the window and the title, drawn into the bitmap
  std::shared_ptr<DisplayObject> window_;
  std::shared_ptr<BitmapData> data_;
  std::shared_ptr<Bitmap> bitmap_;
  double drawnAt_ = 0;
  std::shared_ptr<TimeOverPlayAgain> cancel_;
  std::shared_ptr<BackButton> back_;
  std::shared_ptr<ScrollBox> list_;
  std::shared_ptr<Tween> fade_;
  bool fadingOut_ = false;
  bool finished_ = false;
};
