// Settings: the holder of every user option and the settings screen.
// The options are statics the whole game reads. The constructor reads every stored option at
// start-up (resetting them once when the stored marker is out of date), takes the interface
// language from the device when none is stored, builds the stored theme and loads the word list of
// the word-list language. The other theme is built the first time it is asked for, so its artwork
// is not parsed while it is not shown. Anything stored in the wrong shape is set aside with its
// file (one line on standard error) and falls back to its default.
//
// The screen is this clip: a window with a title, two section headings, six rows (one per option,
// each a title line and a value line in the interface language) and a back button. The window and
// its texts are drawn into one bitmap when the screen is first opened, for the scale it is shown at
// (again only when the screen is labelled anew or shown at a larger scale), so a game that never
// opens the settings never holds the window's pixels; the rows and the back button stay live above it. While the screen
// is on the stage the game clock is paused; when it leaves the stage the options are written. A row opens its option's
// choice; the audio row opens the audio dialog, which this object builds once, over its own black backdrop.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/SettingsTexts.h"
#include "runtime/Inspector.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"
#include "runtime/time/Tween.h"

class AudioDialog;
class BackButton;
class Fader;
class GeneralSelection;
class ListChoices;
class MP3Player;
class ResultButton;
class SelectionOpener;
class ThemeInstance;
class Vocabulary;
class Vexilune;
class WordListChoice;

class Settings : public Clip {
 public:
  static std::string chosenLanguage;  // "de", "en", "es", "it", "fr"
  static std::string difficulty;      // "0", "1", "2"
  static std::string theme;           // "0" chalkboard, "1" paper
  static ThemeInstance* presentTheme;
  static bool uppercase;   // two players
  static bool timer;       // the clock shows the time
  static Text vocabulary;  // the chosen top category of the word list
  static storage::Value vocabularyActive;
  static std::map<Text, int> assocVoc;

  // The interface languages, and their own names in the same order.
  static constexpr const char* kInterfaceLanguages[5] = {"de", "en", "es", "it", "fr"};
  static constexpr const char16_t* kLanguageNames[5] = {u"Deutsch", u"English", u"Español", u"Italiano", u"Français"};
  // The rows of the screen, in the order of the artwork's names below.
  enum class Row { Level, WordList, Language, Audio, Themes, LetterCase };
  static constexpr int kRows = 6;
  static constexpr const char* kRowNames[kRows] = {"level_mc", "wordList_mc", "language_mc",
                                                   "audio_mc", "themes_mc",   "letterCase_mc"};
  // The window and its texts are drawn at least this many times their size.
  static constexpr double kBaseScale = 1.5;
  // The controller shows the screen at this scale.
  static constexpr double kShownScale = 1.3;

  // The screen's texts in an interface language ("en" for one it does not know).
  static const SettingsTexts& dialogTexts(const std::string& language);
  // A volume between 0 and 1 as the audio row shows it: 100 × its square root, halves upward.
  static int volumePercent(double v);

  explicit Settings(Vexilune* sp);
  ~Settings() override;

  // The theme of an option value ("1" paper, anything else chalkboard), built on first use.
  ThemeInstance* themeObject(const std::string& value);
  const std::string& wordListLanguage() const { return chosenList_; }
  // The background music, started when the options are read and playing as long as the app runs.
  MP3Player& mp3Player() { return *mp3Player_; }
  // Loads (building once) the word list of a code and makes it the live list.
  bool loadWordList(const std::string& code);
  // Writes the general options, the interface language and the word list's choice. False when one
  // of them could not be stored (the storage has told why on standard error); the options stay in
  // effect for this run either way.
  bool writeOptions();

  // Labels the screen in the interface language: title, headings, every row's title and value
  // lines, the window's bitmap drawn again; and makes the theme of `theme` the present one.
  void init();
  // The value lines, each written into both looks of its row.
  void refreshAddy();          // difficulty
  void refreshAddyVocab();     // word list: the chosen top category
  void refreshAddyLanguage();  // interface language
  void refreshAddyTheme();     // theme
  void refreshAddyCase();      // audio volumes and players
  // Fades the backdrop under a sub-dialog out (from its present alpha, 0.5 s) and takes it off
  // the controller.
  void faderEnd();
  // Resumes the game clock and writes the options; runs when the screen leaves the stage.
  void hideme();
  // Ends a choice by where it was started: back on the screen when it is on the stage, else in
  // the game, resuming the clock and writing the options.
  void endByStage();
  // The back button: fades the screen out, takes it off and hands back to the game.
  void done();

  // The choices the rows open. The audio choice opens the audio dialog; the difficulty, theme,
  // interface-language and players choices open a list dialog over the backdrop, built anew for
  // each opening and disposed of after it; the word-list choice runs its steps (`WordListChoice`).
  // The word-list and players choices also run from the context menu, over the game. Two players
  // go on to the controller's players dialog, and the choice ends when it has left.
  void chooseLevel();
  void chooseWords();
  void chooseLanguage();
  void chooseTheme();
  void chooseLetterCase();
  void chooseAudio();

  ResultButton& row(Row r) const { return *rows_[static_cast<size_t>(r)]; }
  // The title and value lines last written into both looks of a row.
  const Text& titleLine(Row r) const { return titles_[static_cast<size_t>(r)]; }
  const Text& valueLine(Row r) const { return values_[static_cast<size_t>(r)]; }
  BackButton& backButton() const { return *back_; }
  AudioDialog& audioDialog() const { return *audioDialog_; }
  // The list dialog open now (null when none is).
  const std::shared_ptr<GeneralSelection>& selection() const;
  // The black backdrop under the audio dialog and the list dialogs.
  const std::shared_ptr<Fader>& fader() const;
  WordListChoice& wordListChoice() const { return *wordList_; }
  // The window's bitmap under the rows.
  const std::shared_ptr<Bitmap>& base() const { return base_; }
  // Draws the window's bitmap for the scale the screen is (or, off the stage, will be) shown at,
  // unless it is drawn for that scale already; the screen's bounds include the window after it.
  void redrawBase();

  static bool isInterfaceLanguage(const std::string& code);
  // The interface language from the device: its first two letters when one of the five, else "en".
  static std::string deviceLanguage();

 private:
  void buildScreen();
  void setRowValue(Row r, const Text& value);
  void showme();
  void fadeScreen(double to, double seconds);
  bool leaving() const;
  void doneAudioSel();
  // Opens a list dialog of single choice over the backdrop; `onDone` and `onNone` run on its
  // "done" and "none".
  void openSelection(const std::string& status, std::vector<Text> labels, int marked, const Text& title,
                     const Text& bottom, void (Settings::*onDone)(), void (Settings::*onNone)());
  // Stops listening to the open list dialog, disposes of it and drops it.
  void closeSelection();
  // The row the open list dialog has marked, when it lies in [0, count).
  int chosenRow(int count) const;
  void doneLetterSel();
  void noneLetterSel();
  void players2Done();

  Vexilune* sp_;
  std::unique_ptr<ThemeInstance> chalkboard_, paper_;
  std::map<std::string, std::shared_ptr<Vocabulary>> vocabularies_;
  std::string chosenList_;
  std::unique_ptr<MP3Player> mp3Player_;

  std::shared_ptr<Sprite> baseArt_;  // the window and its texts, drawn into `base_`
  std::shared_ptr<BitmapData> baseData_;
  std::shared_ptr<Bitmap> base_;
  double baseDrawnAt_ = 0;  // the scale `baseData_` was drawn at
  std::vector<std::shared_ptr<ResultButton>> rows_;
  std::array<Text, kRows> titles_, values_;
  std::shared_ptr<BackButton> back_;
  std::shared_ptr<AudioDialog> audioDialog_;
  std::shared_ptr<Tween> fade_;
  ListenerId audioDone_ = 0;
  std::unique_ptr<SelectionOpener> dialogs_;
  std::unique_ptr<WordListChoice> wordList_;
  std::unique_ptr<ListChoices> listChoices_;
  Subscription playersDone_;
  Subscription controllerUp_;
  Inspector::Probes probes_;  // the options in force, for read-outs
};
