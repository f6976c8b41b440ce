// WordListChoice: the word-list choice of the settings, in up to three list dialogs: the word-list
// language (the thirteen offered lists), then a top category of that list, then, for a top
// category with more than one subcategory, the subcategories (multiple choice, ended by the
// bottom button). It starts from the settings screen's word-list row or from the context menu;
// from the menu it runs over the game and ends in it.
//
// The language is stored the moment it is chosen. Before another list is loaded, the choice made
// for the outgoing list is written to that list's own object, so a category chosen for one
// language survives a look at another. The back button of the category dialog returns to the
// language in force before, that of the subcategory dialog to the top category before. A stored
// language that the dialog does not offer (an older build's "pt") marks no row and stays unless
// another is picked.
//
// The game clock stays paused from the first dialog to the last: a flow from the context menu
// resumes it, and writes the options, only when it ends in the game. While a follow-up dialog
// shows, the screen state is that dialog's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class SelectionOpener;
class Settings;
class Vexilune;
class Vocabulary;

class WordListChoice {
 public:
  static constexpr double kSubcategoryBackdrop = 0.7;

  WordListChoice(Settings& settings, Vexilune& sp, SelectionOpener& dialogs);

  // The first step: pauses the clock and opens the language dialog.
  void start();
  // The second step: the top-category dialog of the live list.
  void chooseCategory();

  // The row of a word-list language in the language dialog; −1 for one it does not offer.
  static int offeredRow(const std::string& code);
  // The labels of the language dialog, in its order.
  static std::vector<Text> languageLabels();
  // The labels of the category dialog for the list of `code`: its top-category names, the English
  // list's as `WordListTable::englishCategoryLabel` shows them.
  static std::vector<Text> categoryLabels(const std::string& code, const Vocabulary& list);
  // The checked rows of the subcategory dialog: a name is checked when it equals one of the
  // elements of the stored entry, an element that is a list counting as each of its names.
  static std::vector<bool> checkedRows(const storage::Value& entry, const std::vector<Text>& names);

 private:
  void doneLanguage();
  void noneLanguage();
  void doneCategory();
  void noneCategory();
  void openSubcategories(const std::vector<Text>& names);
  void doneSubcategories();
  void noneSubcategories();
  // Makes `code` the word-list language: stores it, loads its list and its played words.
  void switchTo(const std::string& code);
  void reloadPlayedWords();
  // The entry of `vocabularyActive` for the chosen top category (null when it has none).
  storage::Value* activeEntry();

  Settings& settings_;
  Vexilune& sp_;
  SelectionOpener& dialogs_;
  std::string oldVoc_;   // the word-list language before the last language choice
  Text saveVocabulary_;  // the top category before the last category choice
  std::shared_ptr<std::vector<bool>> checked_;
};
