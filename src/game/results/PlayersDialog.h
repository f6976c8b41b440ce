// PlayersDialog: the dialog for the names of the two players of a two-player game. The controller
// makes it once and shows it again each time two players are chosen; it is never disposed.
//
// The names live in the two input fields of its panel and in "playerNames" ([name of player 1,
// name of player 2]). They are read once, at construction, and handed to the controller's read-outs
// then; a stored value that is not two names the fields could hold is set aside with its file (its
// bytes are kept) and the fields keep the default names of the interface language.
//
// While shown, each field takes at most 11 characters (code points), every one of them a letter A
// to Z or one of 23 accented letters, in either case. A 250 ms check activates Okay while both
// names have at least 2 characters; Okay checks again at the tap, so a name shortened since the
// last check is not taken. Okay makes both fields read-only and takes one copy of their texts,
// which is stored and is what the controller gets when the dialog has left; the dialog then fades
// out and sends "playersDone". Opened from the settings screen it leaves the screen state and the
// black cover to the settings; opened elsewhere it hands back to the game.
//
// The window is drawn into one bitmap, at 1.4 times its size or the scale it is shown at, each way,
// whichever is larger, when it is first shown (and again only when shown at another scale); the
// panel stays live above it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/ArtBitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/text/CharacterSet.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tween.h"

class SubmitButton;
class Vexilune;
struct PlayersDialogTexts;

class PlayersDialog : public Clip {
 public:
  static constexpr double kScale = 1.3;
  static constexpr double kBaseScale = 1.4;
  static constexpr double kFadeInSeconds = 1;
  static constexpr double kFadeOutSeconds = 0.4;
  static constexpr double kCheckMs = 250;
  static constexpr int kMaxChars = 11;
  static constexpr int kMinChars = 2;

  // The characters a name is typed in.
  static const text::CharacterSet& nameCharacters();
  // Both names are long enough for Okay.
  static bool namesComplete(const Text& name1, const Text& name2);
  // The texts of an interface language ("en" for one it does not know).
  static const PlayersDialogTexts& texts(const std::string& language);

  explicit PlayersDialog(Vexilune& controller);
  ~PlayersDialog() override;

  TextField& field1() const { return *fields_[0]; }
  TextField& field2() const { return *fields_[1]; }
  SubmitButton& okayButton() const { return *okay_; }
  // This showing was opened from the settings screen.
  bool openedFromSettings() const { return fromSettings_; }
  // Okay was taken: the dialog fades out.
  bool closing() const { return closing_; }
  // The window as drawn (no picture before the first showing).
  const std::shared_ptr<Bitmap>& windowBitmap() const { return window_.bitmap(); }

 private:
  // The names stored in "playerNames", when they are two names the fields could hold.
  bool readNames(std::array<Text, 2>& names) const;
  std::shared_ptr<TextField> field(const char* name);
  void label();
  void drawWindow();
  void entered();
  void check();
  void okay();
  void left();
  void giveNames(const Text& name1, const Text& name2);

  Vexilune& sp_;
  ArtBitmap window_{10};
  std::shared_ptr<Container> panel_;
  std::array<std::shared_ptr<TextField>, 2> fields_;
  std::shared_ptr<SubmitButton> okay_;
  std::shared_ptr<Tween> fade_;
  Timer check_{kCheckMs};
  std::array<Text, 2> taken_;  // the names Okay took
  std::string labelledIn_;     // the language the labels (and default names) are in
  bool namesStored_ = false;   // the fields hold stored or typed names, not the defaults
  bool fromSettings_ = false;
  bool closing_ = false;
  Subscription newLanguage_;
};

struct PlayersDialogTexts {
  const char* code;
  const char16_t* okay;
  const char16_t* label1;
  const char16_t* label2;
  const char16_t* title;
  const char16_t* name1;  // the names the fields hold until others are stored
  const char16_t* name2;
};
