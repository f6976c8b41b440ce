/*
 * Runs difficulty, theme and language through one pattern: a choose method opens the shared dialog
 * with two callbacks, and the dialog's event calls one of them to finish the flow. The results
 * live in static fields of `Settings`, so the screen is refreshed only after they are set. A done
 * method reads the chosen row before it closes the dialog, because closing drops the selection
 * that the row is read from.
 */
#include "game/settings/ListChoices.h"

#include <iterator>

#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/Vexilune.h"
#include "game/settings/SelectionOpener.h"

ListChoices::ListChoices(Settings& settings, Vexilune& sp, SelectionOpener& dialogs)
    : settings_(settings), sp_(sp), dialogs_(dialogs) {}

void ListChoices::chooseLevel() {
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  const std::string& d = Settings::difficulty;
  // Row numbers equal the stored digits, so "2" marks row 2; "0" and any other value mark row 0.
  int marked = d == "1" ? 1 : d == "2" ? 2 : 0;
  dialogs_.open(
      {"levelSelection", {t.levels[0], t.levels[1], t.levels[2]}, marked, t.levelDialog, t.cancel},
      [this] { doneLevel(); }, [this] { none(); });
}

void ListChoices::doneLevel() {
  Vexilune::menuStatus = "settingsScreen";
  dialogs_.fadeBackdropOut();
  // The gallows takes the new difficulty when the next word starts; it is stored when the screen leaves.
  if (int i = dialogs_.chosenRow(3); i >= 0) Settings::difficulty = std::to_string(i);
  settings_.refreshAddy();
  dialogs_.close();
}

void ListChoices::chooseTheme() {
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  dialogs_.open(
      {"themeSelection", {t.themes[0], t.themes[1]}, Settings::theme == "1" ? 1 : 0, t.themeDialog, t.okay},
      [this] { doneTheme(); }, [this] { none(); });
}

void ListChoices::doneTheme() {
  Vexilune::menuStatus = "settingsScreen";
  dialogs_.fadeBackdropOut();
  if (int i = dialogs_.chosenRow(2); i >= 0) Settings::theme = std::to_string(i);
  // Looked up after `theme` is set and before "newTheme" goes out, so a listener finds the object
  // that matches the new value.
  Settings::presentTheme = settings_.themeObject(Settings::theme);
  settings_.refreshAddyTheme();
  dialogs_.close();
  // The controller moves the play field onto the new theme's background.
  sp_.dispatch("newTheme");
}

void ListChoices::none() { dialogs_.close(); }

void ListChoices::chooseLanguage() {
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  // Stays 0 when the chosen language matches no code. The rows show `kLanguageNames` but are read
  // back through `kInterfaceLanguages`, so both arrays must keep the same order.
  int marked = 0;
  for (size_t i = 0; i < std::size(Settings::kInterfaceLanguages); ++i)
    if (Settings::chosenLanguage == Settings::kInterfaceLanguages[i]) marked = static_cast<int>(i);
  dialogs_.open(
      {"langSelection", std::vector<Text>(std::begin(Settings::kLanguageNames), std::end(Settings::kLanguageNames)),
       marked, t.languageDialog, t.cancel},
      [this] { doneLanguage(); }, [this] { noneLanguage(); });
}

void ListChoices::doneLanguage() {
  Vexilune::menuStatus = "settingsScreen";
  dialogs_.fadeBackdropOut();
  // The word-list language stays; the interface language is stored when the screen leaves.
  if (int i = dialogs_.chosenRow(static_cast<int>(std::size(Settings::kInterfaceLanguages))); i >= 0)
    Settings::chosenLanguage = Settings::kInterfaceLanguages[i];
  // Comes after the assignment, so the screen is relabelled in the new language.
  settings_.init();
  dialogs_.close();
  sp_.dispatch("newTheme");
  sp_.dispatch("newLanguage");
  if (Settings::presentTheme) Settings::presentTheme->refresh();
}

void ListChoices::noneLanguage() {
  dialogs_.close();
  // Overrides the state the dialog put back: the settings screen may be off the stage by now, and
  // the state is then that of the running game.
  Vexilune::menuStatus = settings_.onStage() ? "settingsScreen" : "inGame";
}
