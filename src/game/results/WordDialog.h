// WordDialog: the setter's turn of a two-player game. Before every word of a two-player game the
// controller shows it over the fader; the setter types the word the guesser is to find and, if
// they like, a category for it. The request line names the setter. Okay writes the word and the
// category into the controller in upper case (letter by letter, so the length never changes) and
// sends "wordsDone" once the dialog has left the stage.
//
// The word field takes the letters of `kLetters`, the blank, "-" and "!", at most `maxWordLen` of
// them; the category field the same without "!", at most twice as many. Okay is live only while the
// word would make a game: 2 to `maxWordLen` characters with at least one letter the keys can guess
// (a word of blanks and signs alone would be solved or lost with no guess to make). It is checked
// every 250 ms, again at the tap, and once more before the word goes into the controller. At the
// tap the fields become read-only and their text is copied once: that copy is what the controller
// gets.
//
// The window is drawn into a bitmap when the dialog is first shown, at 1.4 times its size or at the
// scale it is shown at when that is larger (drawn again only when that scale changes), so a game
// that never puts the dialog up never holds its pixels; the panel with the fields, the labels and
// the Okay button stays live above it.
#pragma once

#include <memory>
#include <string>

#include "game/ArtBitmap.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class ResultButton;
class Vexilune;

class WordDialog : public Clip {
 public:
  // The letters both fields take: A to Z and a to z, then the accented capitals and small letters.
  static const Text kLetters;
  // What each field takes: the letters, the blank and "-", and for the word also "!".
  static const Text& wordChars();
  static const Text& categoryChars();
  // The longest word and category the fields take on this screen family.
  static int wordLimit();
  static int categoryLimit();
  // Upper case letter by letter: each letter its single capital; a letter without one (ß) stays.
  static Text upperCase(const Text& typed);
  // Whether a typed word makes a game: 2 to `wordLimit()` characters, every one the word field
  // takes, and at least one that the keys can guess.
  static bool playable(const Text& typed);
  // The request line naming the setter, in an interface language ("en" for one it does not know).
  static Text requestLine(const std::string& language, const Text& name);

  // The window is drawn at this many times its size.
  static constexpr double kWindowScale = 1.4;
  // The margin round the window in its bitmap, in the window's units.
  static constexpr double kWindowMargin = 10;
  // How often Okay is checked while the dialog shows.
  static constexpr double kCheckMs = 250;

  explicit WordDialog(Vexilune& sp);
  ~WordDialog() override;

  const std::shared_ptr<TextField>& wordField() const { return word_; }
  const std::shared_ptr<TextField>& categoryField() const { return category_; }
  const std::shared_ptr<TextField>& adviceField() const { return advice_; }
  const std::shared_ptr<ResultButton>& okayButton() const { return okay_; }
  const std::shared_ptr<Bitmap>& windowBitmap() const { return window_.bitmap(); }
  // The Okay check of the timer, run at once.
  void checkOkay();
  // Okay: leaves with the typed word when it makes a game; does nothing otherwise.
  void okay();

 private:
  void label();
  void renderWindow();
  void shown();
  void finish();
  void setEditable(bool on);
  std::shared_ptr<TextField> field(const std::string& name) const;

  Vexilune& sp_;
  std::shared_ptr<Clip> panel_;
  std::shared_ptr<TextField> word_, category_, advice_, title_, text1_, text2_;
  std::shared_ptr<ResultButton> okay_;
  ArtBitmap window_{kWindowMargin};  // `window_mc`, kept off the display and shown as a bitmap
  std::shared_ptr<Tween> fade_;
  Timer check_{kCheckMs};
  // The texts taken at Okay, the ones the controller gets.
  Text typedWord_, typedCategory_;
  bool leaving_ = false;
  Subscription newLanguage_, controllerUp_;
};
