// The saved game and the stored options across launches, on the stand-in board.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/dashRow/DashRows.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/device/Services.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/FakeExtensionHost.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ValuePrinter.h"

namespace {

using storage::Value;

class SavedGame : public GameFixture {
 protected:
  Value stored(const std::string& name) { return storage::StorageObject::getLocal(name)->data().get("state"); }
  void store(const std::string& name, Value v) {
    auto so = storage::StorageObject::getLocal(name);
    so->data()["state"] = std::move(v);
    ASSERT_TRUE(so->flush());
  }
  // A letter of the word that is still hidden, and one that is not in the word.
  char16_t hiddenLetter() {
    for (auto& s : game->dashrows->current()->slots())
      if (!s->isdone()) return DashButton::downgrade(s->myLetter());
    return 0;
  }
  char16_t missingLetter() {
    for (char16_t c = u'A'; c <= u'Z'; ++c)
      if (game->_activeWord.find(c) == Text::npos && game->tasten->key(c)->enabled()) {
        bool folded = false;
        for (char16_t w : game->_activeWord) folded = folded || DashButton::downgrade(w) == c;
        if (!folded) return c;
      }
    return 0;
  }
};

TEST_F(SavedGame, DeactivateMidWordAndRelaunchGivesTheSameBoard) {
  start();
  tapStart();
  advance(2500);
  press(hiddenLetter());
  press(missingLetter());
  advance(3000);
  Value before = game->savedState();
  Text word = game->_activeWord;
  int points = game->score->score();
  EXPECT_TRUE(Vexilune::validSavedState(before)) << storage::Json::serialise(before);
  game->focusOut();
  relaunch();
  EXPECT_EQ(game->_activeWord, word);
  EXPECT_EQ(game->score->score(), points);
  EXPECT_EQ(game->round->score(), 1);
  EXPECT_EQ(Vexilune::menuStatus, "overblur") << "the start overlay stands in front";
  Value after = game->savedState();
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) EXPECT_EQ(after.at(i), before.at(i)) << "element " << i;
  EXPECT_NEAR(after.at(9).asNumber(), before.at(9).asNumber(), 0.11);
  EXPECT_EQ(game->dashrows->current()->faults(), 1) << "the miss of the word is counted again";
}

TEST_F(SavedGame, CorruptOrMismatchedStatesStartANewGame) {
  start();
  Value good = game->savedState();
  std::vector<Value> bad;
  bad.push_back(Value("not an array"));
  Value shortOne = good;
  shortOne.array()->pop_back();
  bad.push_back(shortOne);
  Value wrongSlots = good;
  (*wrongSlots.array())[3] = Value(u"MUCHLONGERWORD");
  bad.push_back(wrongSlots);
  Value badGallows = good;
  (*badGallows.array())[5] = Value(Value::Array{Value(99), Value("1"), Value(false), Value(1)});
  bad.push_back(badGallows);
  for (const Value& b : bad) {
    store("savedGame7", b);
    relaunch();
    EXPECT_TRUE(stored("savedGame7").isNull()) << "the object is cleared";
    EXPECT_FALSE(game->_activeWord.empty()) << "a new word is laid";
    EXPECT_EQ(game->round->score(), 1);
  }
}

TEST_F(SavedGame, ThemeSwapMidWordKeepsTheBoardInThePaperColours) {
  start();
  tapStart();
  press(hiddenLetter());
  press(missingLetter());
  Value before = game->savedState();
  Settings::theme = "1";
  Settings::presentTheme = game->settingsScreen()->themeObject("1");
  game->dispatch("newTheme");
  Value after = game->savedState();
  for (int i : {1, 3, 5, 6, 7, 8, 12, 13}) EXPECT_EQ(after.at(i), before.at(i)) << "element " << i;
  EXPECT_EQ(game->dashrows->colors[0], 0x784A01u);
  EXPECT_EQ(game->dashrows->current()->faults(), 1);
  EXPECT_EQ(game->hangman->parent()->name(), "PaperBackground_IPHONE5");
}

TEST_F(SavedGame, FirstStartDefaultsAndTheMarker) {
  start();
  EXPECT_EQ(stored("updatesV7").size(), 11u);
  EXPECT_EQ(stored("settings-general"),
            Value(Value::Array{Value("0"), Value("1"), Value(false), Value(true), Value("true")}));
  EXPECT_EQ(stored("puzzleLanguage"), Value(Value::Array{Value("en")}));
  EXPECT_EQ(stored("chosenVoc-Base8"), Value(Value::Array{Value("en")}));
  EXPECT_EQ(Settings::vocabulary, u"Random");
  // A marker of ten entries resets the options once; one of twelve does not.
  store("settings-general", Value(Value::Array{Value("1"), Value("2"), Value(false), Value(true), Value("true")}));
  store("updatesV7", Value(Value::Array(10, Value(true))));
  relaunch();
  EXPECT_EQ(Settings::theme, "0");
  EXPECT_EQ(stored("updatesV7").size(), 11u);
  store("settings-general", Value(Value::Array{Value("1"), Value("2"), Value(false), Value(true), Value("true")}));
  store("updatesV7", Value(Value::Array(12, Value(true))));
  relaunch();
  EXPECT_EQ(Settings::theme, "1");
  EXPECT_EQ(Settings::difficulty, "2");
  EXPECT_EQ(stored("updatesV7").size(), 12u);
}

TEST_F(SavedGame, BadStoredOptionsFallBackAndAreRewritten) {
  start();
  store("settings-general", Value(Value::Array{Value("7"), Value(5), Value("yes")}));
  store("chosenVoc-Base8", Value(Value::Array{Value("xx")}));
  store("puzzleLanguage", Value(Value::Array{Value(42)}));
  relaunch();
  EXPECT_EQ(Settings::theme, "0");
  EXPECT_EQ(Settings::difficulty, "1");
  EXPECT_FALSE(Settings::uppercase);
  EXPECT_EQ(stored("settings-general"),
            Value(Value::Array{Value("0"), Value("1"), Value(false), Value(true), Value("true")}));
  EXPECT_EQ(stored("chosenVoc-Base8"), Value(Value::Array{Value("en")}));
  EXPECT_EQ(Settings::chosenLanguage, "en");
}

// Valid JSON of a shape the reader cannot use is set aside with one line on standard error, never
// written over in silence, and the option's default applies. A damaged marker resets the general
// options the way a missing one does.
TEST_F(SavedGame, StoredOptionsOfTheWrongShapeAreSetAsideAndTheDefaultsApply) {
  struct Case {
    const char* name;
    Value bad;
    std::function<bool()> defaultApplies;
  };
  Value::Array markerWithANumber(11, Value(true));
  markerWithANumber[4] = Value(3);
  const Case cases[] = {
      {"updatesV7", Value("damaged"), [] { return Settings::theme == "0"; }},
      {"updatesV7", Value(markerWithANumber), [] { return Settings::theme == "0"; }},
      {"settings-general", Value(Value::Map{{u"theme", Value("1")}}), [] { return Settings::theme == "0"; }},
      {"settings-general", Value(Value::Array{Value("1"), Value("9"), Value(true), Value(true)}),
       [] { return Settings::theme == "1" && Settings::difficulty == "1"; }},  // the good parts stay
      {"puzzleLanguage", Value("de"), [] { return Settings::chosenLanguage == "en"; }},
      {"chosenVoc-Base8", Value(Value::Array{Value(7)}),
       [this] { return game->settingsScreen()->wordListLanguage() == "en"; }},
      {"settings-special8-en", Value(Value::Array{Value(Value::Array{}), Value(u"Nowhere")}),
       [] { return Settings::vocabulary == u"Random"; }},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + storage::Json::serialise(c.bad));
    store("settings-general", Value(Value::Array{Value("1"), Value("2"), Value(false), Value(true), Value("true")}));
    store(c.name, c.bad);
    const std::string bytes = storage::Json::serialise(storage::StorageObject::getLocal(c.name)->data());
    std::set<std::filesystem::path> before(std::filesystem::directory_iterator(dataDir), {});
    ::testing::internal::CaptureStderr();
    relaunch();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(c.defaultApplies());
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
      if (!before.count(e.path())) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind(std::string(c.name) + ".json.corrupt-", 0), 0u);
    std::ifstream in(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(aside[0].filename().string()), std::string::npos) << told;
  }
}

TEST_F(SavedGame, InterfaceLanguageFromTheDevice) {
  struct Case {
    device::ExtensionValue answer;
    const char* expect;
  };
  const Case cases[] = {{Text(u"de_AT"), "de"}, {Text(u"EN"), "en"}, {Text(u"pt_BR"), "en"},
                        {Text(u""), "en"},      {42.0, "en"},        {Text(u"fr"), "fr"}};
  for (const auto& c : cases) {
    auto host = std::make_shared<device::FakeExtensionHost>();
    host->add(MyAD::kExtensionId, MyAD::kContextType,
              std::map<std::string, device::ExtensionValue>{{"getLanguageCode", c.answer}});
    device::Services::setExtensions(host);
    device::setExtensionsEnabled(true);
    MyAD::extContext.reset();
    MyAD bridge;
    EXPECT_EQ(Settings::deviceLanguage(), c.expect);
  }
  MyAD::extContext.reset();
  device::setExtensionsEnabled(false);
  EXPECT_EQ(Settings::deviceLanguage(), "en");
}

}  // namespace
