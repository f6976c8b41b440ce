/*
 * Leads the player through up to three dialogs in a row: word-list language, top category and,
 * where a category has more than one, its subcategories. Each done method applies its choice at
 * once and opens the next dialog or ends the flow, so going back means undoing: `oldVoc_` holds
 * the language and `saveVocabulary_` the category to return to. A dialog is closed before the next
 * one opens, since only one may be open, and its result is read before that.
 */
#include "game/settings/WordListChoice.h"

#include <algorithm>

#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/Vocabulary.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/SelectionOpener.h"
#include "game/settings/StoredOptions.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "game/words/WordListTable.h"

using storage::Value;

WordListChoice::WordListChoice(Settings& settings, Vexilune& sp, SelectionOpener& dialogs)
    : settings_(settings), sp_(sp), dialogs_(dialogs) {}

// The position among the offered codes, which is also the row in the language dialog; −1 leaves
// every row unmarked.
int WordListChoice::offeredRow(const std::string& code) {
  const auto codes = WordListTable::offeredCodes();
  auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

// Keeps the order of `offeredCodes`, because `doneLanguage` turns a row back into a code by its
// index. Every offered code needs an entry in the table, as the result of `find` is used directly.
std::vector<Text> WordListChoice::languageLabels() {
  std::vector<Text> out;
  for (std::string_view code : WordListTable::offeredCodes()) out.emplace_back(WordListTable::find(code)->listName);
  return out;
}

// English labels can differ from the category keys, so a choice is read back by row index and not
// by its text.
std::vector<Text> WordListChoice::categoryLabels(const std::string& code, const Vocabulary& list) {
  std::vector<Text> out;
  for (const Text& top : list.topCategories())
    out.push_back(code == "en" ? WordListTable::englishCategoryLabel(top) : top);
  return out;
}

// Accepts names directly in the entry or one level deeper: for the names A, B, C, both ["A", "B"]
// and [["A", "B"]] give true, true, false. The nested form comes from the defaults, the flat one
// from `doneSubcategories`. Stored names that are not in `names` have no effect.
std::vector<bool> WordListChoice::checkedRows(const Value& entry, const std::vector<Text>& names) {
  std::vector<Text> stored;
  for (const Value& e : entry.asArray()) {
    if (e.isText()) stored.push_back(e.asText());
    for (const Value& n : e.asArray())
      if (n.isText()) stored.push_back(n.asText());
  }
  std::vector<bool> out;
  for (const Text& name : names) out.push_back(std::find(stored.begin(), stored.end(), name) != stored.end());
  return out;
}

// Finds the current category's entry through its index in `assocVoc`; null when the category is
// unknown or the index lies outside the stored array. The pointer leads into `vocabularyActive`
// itself, so writing through it changes the setting, and it must not be kept once that value is
// replaced.
Value* WordListChoice::activeEntry() {
  auto it = Settings::assocVoc.find(Settings::vocabulary);
  Value::Array* entries = Settings::vocabularyActive.array();
  if (it == Settings::assocVoc.end() || !entries || it->second < 0 ||
      static_cast<std::size_t>(it->second) >= entries->size())
    return nullptr;
  return &(*entries)[static_cast<std::size_t>(it->second)];
}

void WordListChoice::reloadPlayedWords() { sp_.words().reload(VexiluneMain::voc.get(), Settings::vocabulary); }

void WordListChoice::start() {
  // Tested before the timer is touched, so a second call while a dialog is open changes nothing.
  if (dialogs_.selection()) return;
  sp_.myTools().timer()->stopTimer2();
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  dialogs_.open(
      {"langSelection", languageLabels(), offeredRow(settings_.wordListLanguage()), t.languageDialog, t.okay},
      [this] { doneLanguage(); }, [this] { noneLanguage(); });
}

void WordListChoice::switchTo(const std::string& code) {
  // Also runs when `noneCategory` goes back, so the stored language follows the return as well.
  StoredOptions::writeListLanguage(code);
  // The outgoing list's choice is written to its own object before the other list is loaded.
  if (!settings_.loadWordList(code)) settings_.loadWordList("en");
  settings_.refreshAddyVocab();
}

void WordListChoice::doneLanguage() {
  // Kept before the switch so that the back button of the category dialog can return to this list.
  oldVoc_ = settings_.wordListLanguage();
  // No row marked (the bottom button under a stored language the dialog does not offer) keeps
  // the list in force.
  const auto codes = WordListTable::offeredCodes();
  const int row = dialogs_.chosenRow(static_cast<int>(codes.size()));
  const std::string code = row >= 0 ? std::string(codes[static_cast<std::size_t>(row)]) : oldVoc_;
  // The backdrop is not faded out here, since the category dialog takes it over.
  dialogs_.close();
  switchTo(code);
  reloadPlayedWords();
  chooseCategory();
}

void WordListChoice::noneLanguage() {
  dialogs_.close();
  settings_.endByStage();
}

void WordListChoice::chooseCategory() {
  if (dialogs_.selection() || !VexiluneMain::voc) return;
  const Vocabulary& list = *VexiluneMain::voc;
  const auto& tops = list.topCategories();
  auto at = std::find(tops.begin(), tops.end(), Settings::vocabulary);
  // −1 when the current category is not in this list, so no row starts out marked.
  const int marked = at == tops.end() ? -1 : static_cast<int>(at - tops.begin());
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  dialogs_.open(
      {"vocabSelection", categoryLabels(settings_.wordListLanguage(), list), marked, t.categoryDialog, t.okay},
      [this] { doneCategory(); }, [this] { noneCategory(); });
}

void WordListChoice::doneCategory() {
  // Saved before the assignment below, for the back button of the subcategory dialog.
  saveVocabulary_ = Settings::vocabulary;
  const auto& tops = VexiluneMain::voc->topCategories();
  if (int i = dialogs_.chosenRow(static_cast<int>(tops.size())); i >= 0)
    Settings::vocabulary = tops[static_cast<std::size_t>(i)];
  dialogs_.close();
  reloadPlayedWords();
  const std::vector<Text>* subs = VexiluneMain::voc->getSubcategories(Settings::vocabulary);
  // With one subcategory or none there is nothing to choose, and the flow ends below; with two or
  // more the backdrop stays up for the next dialog.
  if (subs && subs->size() > 1) {
    openSubcategories(*subs);
    return;
  }
  dialogs_.fadeBackdropOut();
  settings_.refreshAddyVocab();
  settings_.endByStage();
}

void WordListChoice::noneCategory() {
  dialogs_.close();
  // Empty when no language was chosen before, and then there is no list to go back to.
  if (!oldVoc_.empty()) switchTo(oldVoc_);
  reloadPlayedWords();
  settings_.endByStage();
}

void WordListChoice::openSubcategories(const std::vector<Text>& names) {
  const Value* entry = activeEntry();
  // A separate copy of the choice: the dialog toggles these flags in place, while
  // `vocabularyActive` stays as it was until `doneSubcategories` writes the result.
  checked_ = std::make_shared<std::vector<bool>>(checkedRows(entry ? *entry : Value(), names));
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  SelectionOpener::Dialog d("subcategorySelection", names, -1, Settings::vocabulary, t.okay);
  d.multi = true;
  d.flags = checked_;
  d.backdrop = kSubcategoryBackdrop;
  dialogs_.open(
      std::move(d), [this] { doneSubcategories(); }, [this] { noneSubcategories(); });
}

void WordListChoice::doneSubcategories() {
  dialogs_.fadeBackdropOut();
  if (Value* entry = activeEntry()) {
    Value chosen{Value::Array{}};
    // Read while the dialog is still open, as `close` drops it. The checked names replace the
    // whole entry in list order; with none checked it becomes an empty array.
    for (const Text& name : dialogs_.selection()->statusMulti()) chosen.push(Value(name));
    *entry = std::move(chosen);
  }
  dialogs_.close();
  checked_.reset();
  settings_.refreshAddyVocab();
  settings_.endByStage();
}

void WordListChoice::noneSubcategories() {
  // Only the category needs undoing, because the toggled flags never reached the settings.
  Settings::vocabulary = saveVocabulary_;
  settings_.refreshAddyVocab();
  dialogs_.close();
  checked_.reset();
  // `doneCategory` has already loaded the words of the category now given up, so they are loaded
  // again for the restored one.
  reloadPlayedWords();
  settings_.endByStage();
}
