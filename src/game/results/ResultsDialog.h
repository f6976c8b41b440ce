// ResultsDialog: the end of a one-player game. It shows the round reached and the points, offers a
// name field prefilled with the last name saved ("resultsName"), and has two buttons: Save keeps
// the name and files the result in the high-score lists, Play goes back to the board. The
// controller makes one for every game end, shows it at 1.3 times over its fader, and disposes of it
// after "resultsDone".
//
// The artwork has one panel per interface language (`xx_bestFinish_mc`); only the panel of the
// interface language shows. The static window is drawn into a bitmap at the scale the dialog is
// shown at, once for all dialogs at that scale (the bitmap of the last scale is kept); the panels, buttons and fields
// stay live above it, so typing a name redraws only the name field. Every 250 ms a name check activates Save (and
// lights the name label) while the field holds a name; tapping into the field empties it and leaving it empty brings
// the text back.
//
// A name is at most `kMaxNameChars` characters (code points) of letters of any script (accented
// ones included), digits and the blank: the field refuses everything else as it is typed or
// pasted, and a stored name is cut to that rule before it is shown. A name needs a character that
// is not a blank; Save checks that at the tap itself, and saves the name without outer blanks. A
// stored "resultsName" that is not a text is set aside and prefills nothing. The first tap on Save
// or Play decides: later taps on either do nothing, so a result is never filed or written twice.
// "resultsDone" is sent when the dialog leaves by its buttons; a dialog that goes with the whole
// display (the app ends) sends nothing, so the finished game stays saved.
#pragma once

#include <array>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/text/CharacterSet.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class ResultButton;
class Vexilune;
struct ResultsDialogTexts;

class ResultsDialog : public Clip {
 public:
  static constexpr double kShownScale = 1.3;
  static constexpr int kMaxNameChars = 15;
  static constexpr double kCheckMs = 250;
  // The storage object of the last name saved.
  static constexpr const char* kStore = "resultsName";
  // The label colours of the name check: a name to save, and none.
  static constexpr std::uint32_t kNameReady = 0xFEFEFE;
  static constexpr std::uint32_t kNameMissing = 0xDDDDDD;

  static const text::CharacterSet& nameChars();
  // The button labels and the points word in an interface language ("en" for one it does not know).
  static const ResultsDialogTexts& texts(const std::string& language);
  // True when `name` holds a character that is not a blank.
  static bool hasName(const Text& name);
  // Lets the window bitmap kept for the next dialog go.
  static void releaseWindow();

  explicit ResultsDialog(Vexilune& controller);
  ~ResultsDialog() override;

  // Fades out and leaves; goes back to the board unless Save handed over to the high-score screen.
  void close();
  // Lets go of the buttons, the window bitmap (kept for the next dialog), the timer and the
  // controller's "newLanguage".
  void dispose() override;

  // The parts of the panel in use.
  Clip& panel() const { return *current().clip; }
  TextField& nameField() const { return *current().input; }
  TextField& nameLabel() const { return *current().name; }
  ResultButton& saveButton() const { return *current().save; }
  ResultButton& playButton() const { return *current().play; }
  int points() const { return points_; }
  int rounds() const { return rounds_; }
  bool handedOver() const { return handedOver_; }
  const std::shared_ptr<Bitmap>& windowBitmap() const { return window_; }

 private:
  struct Panel {
    std::shared_ptr<Clip> clip;
    std::shared_ptr<ResultButton> play, save;
    std::shared_ptr<TextField> input, name, time, score;
    Text remembered;  // the field's text when it took the focus
  };
  static constexpr int kPanels = 5;

  const Panel& current() const { return panels_[current_]; }
  Panel& current() { return panels_[current_]; }
  void buildPanel(Panel& p, const char* code);
  void readStoredName();
  void language();
  void drawWindow();
  void shown();
  void checkName();
  void save();
  void play();
  void fadeOut(std::function<void()> atEnd);
  void removeSelf();

  Vexilune& controller_;
  std::array<Panel, kPanels> panels_;
  int current_ = 0;
  int points_ = 0, rounds_ = 0;
  bool handedOver_ = false;
  bool decided_ = false;  // Save or Play was tapped
  bool leaving_ = false;  // removing itself: the removal is the dialog's own
  Timer check_{kCheckMs};
  std::shared_ptr<Tween> fade_;
  std::shared_ptr<DisplayObject> windowArt_;  // window_mc, drawn into the bitmap
  std::shared_ptr<BitmapData> windowData_;
  std::shared_ptr<Bitmap> window_;
  Rect windowBox_;
  double drawnAt_ = 0;  // the display scale the window was drawn for
  Subscription newLanguage_;
};

struct ResultsDialogTexts {
  const char* code;
  const char16_t* play;
  const char16_t* save;
  const char16_t* points;
};
