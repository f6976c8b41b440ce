// SettingsTexts: the texts of the settings screen and of its choices' dialogs in one interface
// language (titles, value-line prefixes, dialog titles and entries), for the five interface
// languages. The screen and the list dialogs it opens take every word they show from here.
#pragma once

#include <string>

struct SettingsTexts {
  const char* code;
  const char16_t* title;     // the screen's title
  const char16_t* basics;    // first section heading
  const char16_t* previous;  // the list dialog's page buttons
  const char16_t* next;
  const char16_t* cancel;      // bottom button of the difficulty and language dialogs
  const char16_t* okay;        // bottom button of the other dialogs
  const char16_t* levelTitle;  // difficulty row
  const char16_t* levelPrefix;
  const char16_t* levelDialog;
  const char16_t* levels[3];       // easy, normal, hard
  const char16_t* wordListTitle;   // word-list row
  const char16_t* selectedPrefix;  // value prefix of the word-list and language rows
  const char16_t* categoryDialog;
  const char16_t* advanced;       // second section heading
  const char16_t* languageTitle;  // interface-language row
  const char16_t* languageDialog;
  const char16_t* audioTitle;  // audio row
  const char16_t* effects;
  const char16_t* music;
  const char16_t* themeTitle;  // theme row
  const char16_t* themePrefix;
  const char16_t* themeDialog;
  const char16_t* themes[2];     // chalkboard, paper
  const char16_t* playersTitle;  // players row
  const char16_t* playersPrefix;
  const char16_t* playersDialog;
  const char16_t* players[2];  // one, two

  // The texts of an interface language; English for a code that is none of the five.
  static const SettingsTexts& forLanguage(const std::string& code);
};
