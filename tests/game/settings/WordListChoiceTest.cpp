// The word-list choice in the game on the stand-in board: language, top category and
// subcategories, from the settings screen's row and from the context menu. A choice made for one
// list survives a look at another, subcategory rows are checked by their exact names, the backdrop
// goes on without blinking from one step to the next, a flow from the menu keeps the clock
// stopped until it ends in the game, and a stored list the dialog does not offer stays.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/MainContextMenu.h"
#include "game/Settings.h"
#include "game/Vocabulary.h"
#include "game/menuRow/MenuRow.h"
#include "game/results/TimeOverPlayAgain.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/WordListChoice.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "game/words/WordListTable.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/FileReplaceCounter.h"
#include "tests/support/GameFixture.h"

namespace {

using Row = Settings::Row;
using storage::Value;

// A list whose second top category has three subcategories, one name inside another.
class TwoLevels : public Vocabulary {
 public:
  TwoLevels() {
    categorized = {{u"Random", {{u"-", {}}}},
                   {u"Animals", {{u"Birds", {u"CROW"}}, {u"Sea", {u"SHARK"}}, {u"Seabirds", {u"GULL"}}}},
                   {u"Food", {{u"-", {u"BREAD"}}}}};
    // The categories are filled in before init() runs, and the tests rely on their order: Animals
    // is row 1 of the category dialog, and its three subcategories are rows 0 to 2 of the next
    // one.
    init();
  }
};

// Builds a new vocabulary on every call and returns the names by value, so they stay usable after
// that vocabulary is gone and do not depend on the list the game is playing.
std::vector<Text> topsOf(const std::string& code) { return WordListTable::makeVocabulary(code)->topCategories(); }

class WordListChoiceTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start();
    tapStart();
  }
  void TearDown() override {
    // The chosen language is static and outlives the game object. Without this reset a test that
    // ends on Finnish would hand it to the next one, and the first test here expects English to be
    // marked.
    Settings::chosenLanguage = "en";
    GameFixture::TearDown();
  }
  Settings& settings() { return *game->settingsScreen(); }
  // Asks the settings anew on each call, because one step of the flow replaces the dialog of the
  // step before. It is null once the flow has ended, so a test checks it before going on.
  std::shared_ptr<GeneralSelection> dialog() { return settings().selection(); }
  double clock() { return game->myTools().timer()->time(); }
  std::string stored(const std::string& name) {
    // The chosen list is stored as an array under "state" whose first element is the language
    // code, for example ["fi"].
    return text::toUtf8(storage::StorageObject::getLocal(name)->data().get("state").at(0).asText());
  }
  void openScreen() {
    game->menuRow->menu()->dispatch("interaction");
    advance(300);
    game->contextMenu().button(MainContextMenu::Entry::Settings).dispatch("interaction");
    advance(600);
  }
  // Takes the same way through the context menu as openScreen(), but picks the word-list entry, so
  // the first dialog opens over the running game and the settings screen stays off the stage.
  void fromMenu() {
    game->menuRow->menu()->dispatch("interaction");
    advance(300);
    game->contextMenu().button(MainContextMenu::Entry::WordList).dispatch("interaction");
    advance(600);
  }
  // Taps row i of the open dialog (its click, as the list hands it on) and lets the dialog go;
  // the lowest alpha the backdrop had meanwhile is kept in `darkest`.
  void pick(int i) {
    // A failed ASSERT leaves only this helper, not the test that called it. That is why tests
    // repeat the check before they use the follow-up dialog.
    ASSERT_TRUE(dialog());
    dialog()->setConfig(i);
    watchBackdrop(1100);
  }
  void watchBackdrop(double ms) {
    darkest = 1;
    // Steps frame by frame, about 66 steps for 1100 ms. One long advance() would show the alpha at
    // its end alone and miss a short dip between two dialogs.
    for (double t = 0; t < ms; t += 1000.0 / 60) {
      advance(1000.0 / 60);
      // A backdrop that is off the display is not sampled, so darkest stays 1 if it was off the
      // whole time. Tests that need it on the display also check its child index or its alpha.
      if (settings().fader()->parent()) darkest = std::min(darkest, settings().fader()->alpha());
    }
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    // Reads the first page alone; the expected 13 languages must therefore all stand on it.
    for (const auto& r : dialog()->pages.front()) out.push_back(text::toUtf8(r.label));
    return out;
  }
  double darkest = 1;
};

TEST_F(WordListChoiceTest, FromTheRowALanguageThenACategoryOverABackdropThatStaysDark) {
  // Both counters are set up before the first tap, so the counts below cover the whole flow: one
  // write for the language, none for the general settings.
  FileReplaceCounter language(dataDir, "chosenVoc-Base8.json"), general(dataDir, "settings-general.json");
  openScreen();
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(Vexilune::menuStatus, "langSelection");
  EXPECT_EQ(labels().size(), 13u);
  EXPECT_EQ(labels()[9], "Suomi");
  // The tests address languages by row number: 0 is German, 1 is English and 9 is Finnish. A
  // change in the order of the dialog's rows has to be followed in the calls of pick().
  EXPECT_EQ(dialog()->statusIndex(), 1) << "English is marked";

  pick(9);
  EXPECT_EQ(settings().wordListLanguage(), "fi");
  EXPECT_EQ(stored("chosenVoc-Base8"), "fi") << "stored at once";
  EXPECT_EQ(language.count(), 1);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(Vexilune::menuStatus, "vocabSelection");
  const auto fi = topsOf("fi");
  EXPECT_EQ(labels().front(), text::toUtf8(fi.front()));
  EXPECT_EQ(dialog()->statusIndex(), 0);
  EXPECT_GT(darkest, 0.85) << "the backdrop does not blink between the dialogs";
  // The backdrop must lie directly below the dialog in the child order; otherwise it would cover
  // the dialog or leave something between the two undimmed.
  EXPECT_EQ(game->getChildIndex(settings().fader().get()) + 1, game->getChildIndex(dialog().get()));

  // Category rows stand in the order of topCategories(), so row 3 must give fi[3] as the setting,
  // on the settings row and in the words being played.
  pick(3);
  EXPECT_EQ(Settings::vocabulary, fi[3]);
  EXPECT_EQ(text::toUtf8(settings().valueLine(Row::WordList)), "Selected: " + text::toUtf8(fi[3]));
  EXPECT_EQ(game->words().category(), fi[3]) << "the played words of the new category";
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(settings().fader()->parent(), nullptr);
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
  EXPECT_EQ(general.count(), 0) << "the rest is stored when the screen leaves";

  // The back button of the category dialog returns to Finnish with its category.
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  EXPECT_EQ(dialog()->statusIndex(), 9);
  pick(0);
  EXPECT_EQ(settings().wordListLanguage(), "de");
  // German is already the chosen list at this point, though no German category has been picked.
  // Going back therefore has to undo a finished step: the language, its stored value and the
  // category all return to the Finnish choice.
  dialog()->backButton()->dispatch("interaction");
  advance(1100);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(settings().wordListLanguage(), "fi");
  EXPECT_EQ(stored("chosenVoc-Base8"), "fi");
  EXPECT_EQ(Settings::vocabulary, fi[3]);
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
}

TEST_F(WordListChoiceTest, ACategoryChosenForOneLanguageSurvivesAnother) {
  openScreen();
  const auto fi = topsOf("fi"), de = topsOf("de");
  // First Finnish (row 9) with category 4, then German (row 0) with category 2. The two category
  // numbers differ, so a number carried over from one language to the other would show.
  for (auto [row, category] : {std::pair{9, 4}, std::pair{0, 2}}) {
    settings().row(Row::WordList).dispatch("interaction");
    advance(600);
    pick(row);
    pick(category);
  }
  EXPECT_EQ(Settings::vocabulary, de[2]);
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  // Picking the language is enough to bring its category back: the setting is compared while the
  // category dialog is still open and before any of its rows is tapped.
  pick(9);
  EXPECT_EQ(Settings::vocabulary, fi[4]) << "Finnish comes back with its own category";
  EXPECT_EQ(dialog()->statusIndex(), 4);
  // The bottom button closes the dialog with the marked row as it is, unlike the back button,
  // which would return to the language before.
  dialog()->bottomButton()->dispatch("interaction");
  advance(1100);
  // And German kept its own, though the screen never left in between.
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  pick(0);
  EXPECT_EQ(Settings::vocabulary, de[2]);
  dialog()->backButton()->dispatch("interaction");
  advance(1100);
}

TEST_F(WordListChoiceTest, FromTheMenuTheClockStandsUntilTheFlowEndsInTheGame) {
  struct Case {
    const char* name;
    bool backOnFirst;
  };
  // Both rounds run in the same game, so the second begins with the Finnish list that the first
  // one chose. Nothing checked in the second round depends on the language.
  for (const Case& c : {Case{"category chosen", false}, Case{"first dialog closed", true}}) {
    SCOPED_TRACE(c.name);
    FileReplaceCounter general(dataDir, "settings-general.json");
    advance(1500);
    fromMenu();
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(settings().onStage()) << "the choice runs over the game";
    EXPECT_EQ(Vexilune::menuStatus, "langSelection");
    // Read after the dialog has opened, so the comparisons below measure the time spent under the
    // dialogs and not the way through the menu.
    const double pausedAt = clock();
    if (c.backOnFirst) {
      dialog()->backButton()->dispatch("interaction");
    } else {
      pick(9);
      ASSERT_TRUE(dialog());
      EXPECT_EQ(Vexilune::menuStatus, "vocabSelection") << "the follow-up dialog's own state";
      // The app going away and coming back does not start the clock under the dialog.
      game->focusOut();
      game->focusIn();
      // Two seconds are enough for a clock restarted by the returning focus to move; a stopped one
      // gives exactly the same number, so no tolerance is needed.
      advance(2000);
      EXPECT_EQ(clock(), pausedAt);
      EXPECT_EQ(general.count(), 0);
      // Taps the row without pick(), because the wait for the dialog to leave follows below for
      // both cases.
      dialog()->setConfig(2);
    }
    advance(1100);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(Vexilune::menuStatus, "inGame");
    // One write is expected in both rounds, even where the first dialog was closed without a
    // choice. The counter is new in each round, so the writes do not add up.
    EXPECT_EQ(general.count(), 1) << "the options are written as the flow ends";
    advance(1000);
    EXPECT_GT(clock(), pausedAt) << "the clock runs again";
  }
}

TEST_F(WordListChoiceTest, AStoredListTheDialogDoesNotOfferStaysUnlessAnotherIsPicked) {
  storage::StorageObject::getLocal("chosenVoc-Base8")->data()["state"] = Value(Value::Array{Value("pt")});
  // The value has to be in the file before the relaunch, since the new game reads its chosen list
  // from storage.
  ASSERT_TRUE(storage::StorageObject::getLocal("chosenVoc-Base8")->flush());
  relaunch();
  tapStart();
  ASSERT_EQ(settings().wordListLanguage(), "pt");
  const Text category = Settings::vocabulary;
  openScreen();
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  ASSERT_TRUE(dialog());
  // No row stands for "pt", so the status index is -1. Confirming in this state must keep the list
  // instead of falling back to some row.
  EXPECT_EQ(dialog()->statusIndex(), -1);
  for (const auto& r : dialog()->pages.front()) EXPECT_FALSE(r.marked) << text::toUtf8(r.label);
  dialog()->bottomButton()->dispatch("interaction");
  advance(1100);
  EXPECT_EQ(settings().wordListLanguage(), "pt");
  EXPECT_EQ(stored("chosenVoc-Base8"), "pt");
  ASSERT_TRUE(dialog());
  EXPECT_EQ(labels().front(), text::toUtf8(topsOf("pt").front())) << "the Portuguese categories follow";
  dialog()->bottomButton()->dispatch("interaction");
  advance(1100);
  EXPECT_EQ(Settings::vocabulary, category);
}

TEST_F(WordListChoiceTest, SubcategoryRowsAreCheckedByTheirExactNames) {
  // "Seabirds" contains "Sea", so a search for part of a name would check the wrong row as well.
  const std::vector<Text> names = {u"Birds", u"Sea", u"Seabirds"};
  struct Case {
    Value entry;
    std::vector<bool> checked;
  };
  // The order inside an entry does not matter, and an array nested in the entry counts like the
  // entry itself. A plain text such as "Seabirds,Sea" checks nothing, and numbers or incomplete
  // names such as "Bird" are passed over.
  const Case cases[] = {
      {Value(Value::Array{Value(u"Seabirds")}), {false, false, true}},
      {Value(Value::Array{Value(u"Sea"), Value(u"Birds")}), {true, true, false}},
      {Value(Value::Array{Value(Value::Array{Value(u"Birds"), Value(u"Sea"), Value(u"Seabirds")})}),
       {true, true, true}},
      {Value(Value::Array{}), {false, false, false}},
      {Value(u"Seabirds,Sea"), {false, false, false}},
      {Value(Value::Array{Value(3), Value(u"Bird")}), {false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordListChoice::checkedRows(c.entry, names), c.checked);
}

TEST_F(WordListChoiceTest, TheEnglishCategoriesAreLabelledWithoutTheirFirstTheAndChosenByTheirOwnNames) {
  openScreen();
  settings().row(Row::WordList).dispatch("interaction");
  advance(600);
  pick(1);
  ASSERT_TRUE(dialog());
  const auto tops = topsOf("en");
  const auto shown = labels();
  ASSERT_EQ(shown.size(), tops.size());
  int changed = 0;
  for (size_t i = 0; i < tops.size(); ++i) {
    const std::string name = text::toUtf8(tops[i]);
    std::string want = name;
    // Takes out the first "The " wherever it stands, so "The City" becomes "City". The comparison
    // with "House" comes after that and works on the shortened name.
    if (auto at = want.find("The "); at != std::string::npos) want.erase(at, 4);
    if (want == "House") want = "At Home";
    EXPECT_EQ(shown[i], want);
    changed += shown[i] != name;
  }
  // Makes sure that the loop below finds a row to pick; without a differing label it would end
  // without having checked anything.
  ASSERT_GT(changed, 0) << "the English list has names that the dialog shows otherwise";
  for (size_t i = 0; i < tops.size(); ++i) {
    if (shown[i] == text::toUtf8(tops[i])) continue;
    pick(static_cast<int>(i));
    EXPECT_EQ(Settings::vocabulary, tops[i]) << "the list's own name";
    EXPECT_EQ(game->words().category(), tops[i]);
    // One pick ends the flow and closes the dialog, so the loop must not go on to a second row.
    break;
  }
}

TEST_F(WordListChoiceTest, ATopCategoryWithSubcategoriesGoesOnToTheirMultipleChoice) {
  openScreen();
  auto list = std::make_shared<TwoLevels>();
  VexiluneMain::voc = list;
  Settings::vocabulary = u"Food";
  // Maps each top category to its place in vocabularyActive. Animals has place 1, where the next
  // statement puts "Seabirds" as the one checked subcategory.
  Settings::assocVoc = {{u"Random", 0}, {u"Animals", 1}, {u"Food", 2}};
  Settings::vocabularyActive =
      Value(Value::Array{Value(Value::Array{}), Value(Value::Array{Value(u"Seabirds")}), Value(Value::Array{})});
  // Starts at the category step, without the language dialog in front of it.
  settings().wordListChoice().chooseCategory();
  advance(600);
  pick(1);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(Vexilune::menuStatus, "subcategorySelection");
  EXPECT_TRUE(dialog()->multiSelect);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Birds", "Sea", "Seabirds"}));
  EXPECT_EQ(dialog()->statusMulti(), (std::vector<Text>{u"Seabirds"}));
  EXPECT_GT(darkest, 0.65) << "the backdrop goes to 0.7 from where it was";
  EXPECT_NEAR(settings().fader()->alpha(), 0.7, 1e-9);
  EXPECT_EQ(Settings::vocabulary, u"Animals");

  // Each call with false switches one row and leaves the dialog open. Starting from Seabirds
  // alone, row 0 adds Birds and row 2 removes Seabirds, so Birds is what the bottom button stores.
  dialog()->setConfig(0, false);
  dialog()->setConfig(2, false);
  dialog()->bottomButton()->dispatch("interaction");
  advance(1100);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(Settings::vocabularyActive.at(1), Value(Value::Array{Value(u"Birds")}));
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");

  // The back button of the subcategory dialog returns to the top category before.
  Settings::vocabulary = u"Food";
  settings().wordListChoice().chooseCategory();
  advance(600);
  pick(1);
  // The second visit starts from what the first one stored, which shows that the entry is read
  // back and not just written.
  EXPECT_EQ(dialog()->statusMulti(), (std::vector<Text>{u"Birds"}));
  dialog()->backButton()->dispatch("interaction");
  advance(1100);
  EXPECT_EQ(Settings::vocabulary, u"Food");
  EXPECT_EQ(game->words().category(), u"Food");
  EXPECT_EQ(text::toUtf8(settings().valueLine(Row::WordList)), "Selected: Food");
}

}  // namespace
