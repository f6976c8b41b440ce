// ListChoices: the three single choices of the settings screen that only change an option:
// difficulty, theme and interface language. Each opens its list dialog over the settings backdrop
// with the option's value marked; a row tap (or the bottom button, which keeps the marked row)
// sets the option and its value line and ends back on the screen; the back button changes
// nothing. A new theme goes out as "newTheme"; a new interface language relabels the screen and
// goes out as "newTheme", then "newLanguage". Everything is stored when the screen leaves.
#pragma once

class SelectionOpener;
class Settings;
class Vexilune;

class ListChoices {
 public:
  ListChoices(Settings& settings, Vexilune& sp, SelectionOpener& dialogs);

  void chooseLevel();
  void chooseTheme();
  void chooseLanguage();

 private:
  void doneLevel();
  void doneTheme();
  void doneLanguage();
  // The back button of these dialogs: the dialog has put the screen state back and faded the
  // backdrop out itself.
  void none();
  void noneLanguage();

  Settings& settings_;
  Vexilune& sp_;
  SelectionOpener& dialogs_;
};
