// Settings: the holder of every user option and, later in the game's life, the settings screen.
// The options are statics the whole game reads. The constructor reads every stored option at
// start-up (resetting them once when the stored marker is out of date), takes the interface
// language from the device when none is stored, builds the stored theme and loads the word list of
// the word-list language. The other theme is built the first time it is asked for, so its artwork
// is not parsed while it is not shown. Anything stored in the wrong shape is set aside with its
// file (one line on standard error) and falls back to its default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class MP3Player;
class ThemeInstance;
class Vocabulary;
class Vexilune;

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

  static bool isInterfaceLanguage(const std::string& code);
  // The interface language from the device: its first two letters when one of the five, else "en".
  static std::string deviceLanguage();

 private:
  void checkMarker();
  void readGeneral();

  Vexilune* sp_;
  std::unique_ptr<ThemeInstance> chalkboard_, paper_;
  std::map<std::string, std::shared_ptr<Vocabulary>> vocabularies_;
  std::string chosenList_;
  std::unique_ptr<MP3Player> mp3Player_;
};
