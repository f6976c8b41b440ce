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
using Slot = ::SavedGame::Slot;

// Turns a slot's name into its position in the saved array, for use with Value::at() and in the
// damage paths.
size_t index(Slot s) { return static_cast<size_t>(s); }

// Checks what survives a relaunch by comparing the game before and after it, or by planting a
// stored value first. store() writes a value to disk, relaunch() starts the game on it, and
// stored() reads back what the game left there. Damaged data is checked twice: the defaults have
// to apply, and the old file has to be kept under another name. The word comes from the game and
// is not known beforehand, so hiddenLetter() and missingLetter() look up a key that hits and one
// that misses.
class SavedGame : public GameFixture {
 protected:
  // The saved games set aside in the data folder.
  size_t setAside() {
    size_t n = 0;
    for (const auto& f : std::filesystem::directory_iterator(dataDir))
      n += f.path().filename().string().rfind("savedGame7.json.corrupt", 0) == 0;
    return n;
  }
  // An object without a saved state reads as a null value, which is how a test sees that a damaged
  // game was taken out of its place.
  Value stored(const std::string& name) { return storage::StorageObject::getLocal(name)->data().get("state"); }
  void store(const std::string& name, Value v) {
    auto so = storage::StorageObject::getLocal(name);
    so->data()["state"] = std::move(v);
    // Flushed at once, so the next relaunch() finds the value on disk. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_TRUE(so->flush());
  }
  // A letter of the word that is still hidden, and one that is not in the word.
  char16_t hiddenLetter() {
    for (auto& s : game->dashrows->current()->slots())
      if (!s->isdone()) return DashButton::downgrade(s->myLetter());
    return 0;
  }
  // Returns the first key from A to Z that still takes a press and misses, or 0 if there is none.
  char16_t missingLetter() {
    for (char16_t c = u'A'; c <= u'Z'; ++c)
      if (game->_activeWord.find(c) == Text::npos && game->tasten->key(c)->enabled()) {
        bool folded = false;
        // The plain search does not see accented letters: in a word with É it finds no E, yet
        // pressing E would be a hit. So each letter is folded and compared as well.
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
  // State, word and points are copied out here, because after relaunch() the game pointer leads to
  // the new game.
  Value before = game->savedState().toValue();
  Text word = game->_activeWord;
  int points = game->score->score();
  EXPECT_EQ(::SavedGame::problem(before), "") << storage::Json::serialise(before);
  // Losing the focus is what saves the game here; the test makes no save call of its own.
  game->focusOut();
  relaunch();
  EXPECT_EQ(game->_activeWord, word);
  EXPECT_EQ(game->score->score(), points);
  EXPECT_EQ(game->round->score(), 1);
  EXPECT_EQ(Vexilune::menuStatus, "overblur") << "the start overlay stands in front";
  Value after = game->savedState().toValue();
  for (size_t i = 0; i < ::SavedGame::kSlotCount; ++i) {
    // The clock is the one slot left out of the exact comparison. It is checked below with a
    // tolerance just over a tenth of a second.
    if (i != index(Slot::Clock)) {
      EXPECT_EQ(after.at(i), before.at(i)) << "slot " << i;
    }
  }
  EXPECT_NEAR(after.at(index(Slot::Clock)).asNumber(), before.at(index(Slot::Clock)).asNumber(), 0.11);
  EXPECT_EQ(game->dashrows->current()->faults(), 1) << "the miss of the word is counted again";
}

// One damaged saved game per rule of the validators (the saved game's own and its parts'). Each
// starts a new game and sets the stored one aside; a good one, first, restores round 5 and 777
// points, so a rule that let its damage through shows as a restored round or restored points.
TEST_F(SavedGame, EveryRuleOfTheValidatorsStartsANewGame) {
  start();
  tapStart();
  // One hit and one miss, so the good game holds an open slot, used keys and a started gallows,
  // and not just starting values.
  press(hiddenLetter());
  press(missingLetter());
  ::SavedGame good = game->savedState();
  // A new game has round 1 and 0 points, so 5 and 777 cannot be mistaken for one.
  good[Slot::Round] = Value(Value::Array{Value(5)});
  good[Slot::Points] = Value(Value::Array{Value(777)});
  const Value base = good.toValue();
  const size_t n = game->_activeWord.size();
  // Builds a word row's slots, each with its letter flag and its solution flag off.
  auto slots = [](size_t count) { return Value(Value::Array(count, Value(Value::Array{Value(false), Value(false)}))); };
  // Builds a map with the keys "0", "1" and so on. It has as many entries as the array it replaces
  // but is no array, so a check of the size alone would let it through.
  auto entries = [](size_t count) {
    Value m{Value::Map{}};
    for (size_t i = 0; i < count; ++i) m[text::fromUtf8(std::to_string(i))] = Value(false);
    return m;
  };
  // Where a damage goes: a slot and the indexes inside it.
  using Path = std::vector<size_t>;
  // One damage and the rule it breaks. A case can hold several edits, because the row has to match
  // the word: a word of thirteen letters gets a row of thirteen slots, so that the limit of twelve
  // is what refuses it and not the length check.
  struct Case {
    const char* rule;
    std::vector<std::pair<Path, Value>> edits;
  };
  // Puts the slot's position in front of the inner indexes: in(Slot::Keys, {4, 1}) leads to the
  // pressed flag of the fifth key.
  auto in = [](Slot s, Path inner = {}) {
    inner.insert(inner.begin(), index(s));
    return inner;
  };
  const Value::Array keys = base.at(index(Slot::Keys)).asArray();
  // Limits are tried just outside the range: the gallows step at -0.5 and 12.5, and 1e9 for the
  // numbers that have to stay below a billion. Flags are replaced by numbers or texts, so a loose
  // conversion to true or false would show. The counts are tried with one value too few or one too
  // many.
  const Case cases[] = {
      {"an array", {{{}, Value("not a game")}}},
      {"fourteen values, not fewer", {{{}, Value(Value::Array(base.asArray().begin(), base.asArray().end() - 1))}}},
      {"fourteen values, not more", {{{}, [&] { Value v = base; v.push(Value(0)); return v; }()}}},
      {"two-player flag", {{in(Slot::TwoPlayerGame), Value(0)}}},
      {"category", {{in(Slot::Category), Value(1)}}},
      {"subcategory", {{in(Slot::SubCategory), Value(false)}}},
      {"word not empty", {{in(Slot::Word), Value(u"")}, {in(Slot::WordRow), Value(Value::Array{Value(0), slots(0)})}}},
      {"word of twelve at most",
       {{in(Slot::Word), Value(u"ABCDEFGHIJKLM")}, {in(Slot::WordRow), Value(Value::Array{Value(13), slots(13)})}}},
      {"player flag", {{in(Slot::Player1Active), Value("yes")}}},
      {"gallows of four", {{in(Slot::Gallows), [&] { Value v = base.at(index(Slot::Gallows)); v.push(Value(1)); return v; }()}}},
      {"gallows step from 0", {{in(Slot::Gallows, {0}), Value(-0.5)}}},
      {"gallows step to 12", {{in(Slot::Gallows, {0}), Value(12.5)}}},
      {"gallows difficulty", {{in(Slot::Gallows, {1}), Value(1)}}},
      {"gallows key block", {{in(Slot::Gallows, {2}), Value(0)}}},
      {"gallows stride above 0", {{in(Slot::Gallows, {3}), Value(0)}}},
      {"gallows stride to 12", {{in(Slot::Gallows, {3}), Value(13)}}},
      {"26 keys, not fewer", {{in(Slot::Keys), Value(Value::Array(keys.begin(), keys.end() - 1))}}},
      {"26 keys, not more", {{in(Slot::Keys), [&] { Value v{keys}; v.push(keys[0]); return v; }()}}},
      {"keys in an array", {{in(Slot::Keys), entries(26)}}},
      {"key of three", {{in(Slot::Keys, {4}), Value(Value::Array(4, Value(false)))}}},
      {"key's hint flag", {{in(Slot::Keys, {4, 0}), Value(1)}}},
      {"key's pressed flag", {{in(Slot::Keys, {4, 1}), Value(1)}}},
      {"key's enabled flag", {{in(Slot::Keys, {4, 2}), Value(1)}}},
      {"menu row of six", {{in(Slot::MenuRow), Value(Value::Array(5, Value(false)))}}},
      {"menu row in an array", {{in(Slot::MenuRow), entries(6)}}},
      {"menu row of flags", {{in(Slot::MenuRow, {1}), Value("true")}}},
      {"word row of two", {{in(Slot::WordRow), [&] { Value v = base.at(index(Slot::WordRow)); v.push(Value(0)); return v; }()}}},
      {"word row length a number", {{in(Slot::WordRow, {0}), Value("n")}}},
      {"word row length of the word", {{in(Slot::WordRow, {0}), Value(static_cast<double>(n + 1))}}},
      {"word row slots in an array", {{in(Slot::WordRow, {1}), entries(n)}}},
      {"word row slot per letter", {{in(Slot::WordRow, {1}), slots(n + 1)}}},
      {"word row slot of two", {{in(Slot::WordRow, {1, 0}), Value(Value::Array(3, Value(false)))}}},
      {"word row slot's letter flag", {{in(Slot::WordRow, {1, 0, 0}), Value(0)}}},
      {"word row slot's solution flag", {{in(Slot::WordRow, {1, 0, 1}), Value(0)}}},
      {"clock a number", {{in(Slot::Clock), Value("12")}}},
      {"clock from 0", {{in(Slot::Clock), Value(-1)}}},
      {"clock below a billion", {{in(Slot::Clock), Value(1e9)}}},
      {"player points of three", {{in(Slot::Player1Score), [&] { Value v = base.at(index(Slot::Player1Score)); v.push(Value(false)); return v; }()}}},
      {"player points a number", {{in(Slot::Player1Score, {0}), Value("3")}}},
      {"player points from 0", {{in(Slot::Player1Score, {0}), Value(-1)}}},
      {"player points below a billion", {{in(Slot::Player1Score, {0}), Value(1e9)}}},
      {"player's first flag", {{in(Slot::Player1Score, {1}), Value(0)}}},
      {"player's second flag", {{in(Slot::Player1Score, {2}), Value(0)}}},
      {"second player's points", {{in(Slot::Player2Score, {0}), Value(-1)}}},
      {"round of one", {{in(Slot::Round), Value(Value::Array{Value(5), Value(5)})}}},
      {"round a number", {{in(Slot::Round, {0}), Value("5")}}},
      {"round from 0", {{in(Slot::Round, {0}), Value(-5)}}},
      {"round below a billion", {{in(Slot::Round, {0}), Value(1e9)}}},
      {"points of one", {{in(Slot::Points), Value(Value::Array{Value(777), Value(777)})}}},
      {"points a number", {{in(Slot::Points, {0}), Value("777")}}},
      {"points from 0", {{in(Slot::Points, {0}), Value(-777)}}},
      {"points below a billion", {{in(Slot::Points, {0}), Value(1e9)}}},
  };
  store("savedGame7", base);
  relaunch();
  // The control case. If the good game were refused too, every damaged one below would seem to be
  // caught by its rule.
  ASSERT_EQ(game->round->score(), 5) << "the undamaged game is restored";
  ASSERT_EQ(game->score->score(), 777);
  // Files set aside stay in the folder, so the expected number grows by one with each case.
  size_t aside = 0;
  for (const Case& c : cases) {
    // A fresh copy for each case, so damages do not add up.
    Value bad = base;
    for (const auto& [path, v] : c.edits) {
      // Walks down the indexes to the value to be replaced. An empty path stays at the top and
      // replaces the whole saved game. Each step but the last has to lead to an array, since
      // array() is dereferenced without a check.
      Value* at = &bad;
      for (size_t i : path) at = &(*at->array())[i];
      *at = v;
    }
    store("savedGame7", bad);
    relaunch();
    EXPECT_EQ(game->round->score(), 1) << c.rule;
    EXPECT_EQ(game->score->score(), 0) << c.rule;
    EXPECT_FALSE(game->_activeWord.empty()) << c.rule << ": a new word is laid";
    // The damaged game is moved and not just copied: nothing is left under its old name for the
    // next launch to read.
    EXPECT_TRUE(stored("savedGame7").isNull()) << c.rule;
    EXPECT_EQ(setAside(), ++aside) << c.rule << ": the damaged game is kept aside";
  }
}

// A saved menu row that claims the hint, the continue and the score button at once is restored as
// the board's phase allows: the hint while the word is in play, continue once it is solved, the
// score once the one-player game is lost.
TEST_F(SavedGame, AMenuRowShowingEveryButtonIsRestoredAsTheBoardAllows) {
  start();
  tapStart();
  press(hiddenLetter());
  ::SavedGame base = game->savedState();
  const size_t n = game->_activeWord.size();
  ::SavedGame solved = base, hanged = base;
  // Solved means that every slot shows its letter, with none shown as the solution.
  solved[Slot::WordRow] = Value(Value::Array{Value(static_cast<double>(n)),
                                             Value(Value::Array(n, Value(Value::Array{Value(true), Value(false)})))});
  // Step 12 of 12 with the key block on, at normal difficulty with its stride of 1.5.
  hanged[Slot::Gallows] = Value(Value::Array{Value(12), Value("1"), Value(true), Value(1.5)});
  struct Case {
    const char* board;
    ::SavedGame game;
    bool hint, next, score;
  };
  const Case cases[] = {{"in play", base, true, false, false},
                        {"solved", solved, false, true, false},
                        {"hanged", hanged, false, false, true}};
  // Taken by value, because the loop overwrites the menu row of its case before storing it.
  for (Case c : cases) {
    // All six flags are on, a mix that no phase of the board allows, so the buttons shown have to
    // follow from the word row and the gallows.
    c.game[Slot::MenuRow] = Value(Value::Array(6, Value(true)));
    store("savedGame7", c.game.toValue());
    relaunch();
    ASSERT_EQ(game->round->score(), 1) << c.board << ": restored, not a new game";
    ASSERT_EQ(game->_activeWord.size(), n) << c.board;
    // Fetched after relaunch() in each pass, since the menu row belongs to the new game.
    const auto& row = *game->menuRow;
    EXPECT_EQ(row.shown(row.neu()), c.hint) << c.board;
    EXPECT_EQ(row.shown(row.continueButton()), c.next) << c.board;
    EXPECT_EQ(row.shown(row.scoreButton()), c.score) << c.board;
    EXPECT_EQ(row.isFinished(), c.score) << c.board;
    // Visible and usable are separate: in play the hint button is shown again but stays disabled,
    // as its hint counts as used.
    EXPECT_TRUE(row.neu()->disabled()) << c.board << ": the saved hint flag is kept";
    EXPECT_TRUE(row.shown(row.menu())) << c.board;
  }
}

TEST_F(SavedGame, ThemeSwapMidWordKeepsTheBoardInThePaperColours) {
  start();
  tapStart();
  press(hiddenLetter());
  press(missingLetter());
  Value before = game->savedState().toValue();
  // The theme's id and its object are both set before the event goes out, so whoever hears it
  // finds the new theme in place.
  Settings::theme = "1";
  Settings::presentTheme = game->settingsScreen()->themeObject("1");
  game->dispatch("newTheme");
  Value after = game->savedState().toValue();
  // Compares the slots that hold the word in play, its round and its points. The clock and the
  // players' slots are not part of this check.
  for (Slot s :
       {Slot::Category, Slot::Word, Slot::Gallows, Slot::Keys, Slot::MenuRow, Slot::WordRow, Slot::Round, Slot::Points})
    EXPECT_EQ(after.at(index(s)), before.at(index(s))) << "slot " << index(s);
  EXPECT_EQ(game->dashrows->colors[0], 0x784A01u);
  EXPECT_EQ(game->dashrows->current()->faults(), 1);
  // The gallows now hangs on the paper background, so the pieces have moved and not merely changed
  // colour.
  EXPECT_EQ(game->hangman->parent()->name(), "PaperBackground_IPHONE5");
}

TEST_F(SavedGame, FirstStartDefaultsAndTheMarker) {
  start();
  EXPECT_EQ(stored("updatesV7").size(), 11u);
  // The first three values are the theme, the difficulty and the flag kept in Settings::uppercase.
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
  // The longer marker stays at twelve entries and is not cut back to eleven.
  EXPECT_EQ(stored("updatesV7").size(), 12u);
}

TEST_F(SavedGame, BadStoredOptionsFallBackAndAreRewritten) {
  start();
  // Three kinds of damage in one array: a theme id that falls back to "0", a number where the
  // difficulty is a text, and a text where a flag belongs. The array is also two values short.
  store("settings-general", Value(Value::Array{Value("7"), Value(5), Value("yes")}));
  store("chosenVoc-Base8", Value(Value::Array{Value("xx")}));
  store("puzzleLanguage", Value(Value::Array{Value(42)}));
  relaunch();
  EXPECT_EQ(Settings::theme, "0");
  EXPECT_EQ(Settings::difficulty, "1");
  EXPECT_FALSE(Settings::uppercase);
  // The stored array is complete again after the launch, so the next one starts from good values.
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
    // A function and not a value, because the settings are to be read after the relaunch. The
    // cases are built before start(), so nothing here may touch the game until it is called.
    std::function<bool()> defaultApplies;
  };
  // Eleven entries is the right length; the number among the flags is what makes this marker
  // unusable.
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
    // Stored before the damaged value, so that theme "1" is in place and a fallback to "0" shows.
    // When the case is about the general options, the next line replaces them.
    store("settings-general", Value(Value::Array{Value("1"), Value("2"), Value(false), Value(true), Value("true")}));
    store(c.name, c.bad);
    // The text expected in the file set aside, taken before the relaunch moves it.
    const std::string bytes = storage::Json::serialise(storage::StorageObject::getLocal(c.name)->data());
    // Lists the files present before the launch. Files set aside by earlier cases are among them,
    // so whatever is not in this set was made by this launch.
    std::set<std::filesystem::path> before(std::filesystem::directory_iterator(dataDir), {});
    ::testing::internal::CaptureStderr();
    relaunch();
    // Reading the captured text also ends the capture, so it comes right after the relaunch and
    // before any check could print.
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(c.defaultApplies());
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
      if (!before.count(e.path())) aside.push_back(e.path());
    // Exactly one new file: the damaged value is kept, and the launch adds no other.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind(std::string(c.name) + ".json.corrupt-", 0), 0u);
    std::ifstream in(aside[0]);
    // The copy has to match byte for byte, so nothing of the player's data is lost or rewritten on
    // the way.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // The message names the file, so the data set aside can be found again.
    EXPECT_NE(told.find(aside[0].filename().string()), std::string::npos) << told;
  }
}

TEST_F(SavedGame, InterfaceLanguageFromTheDevice) {
  struct Case {
    device::ExtensionValue answer;
    const char* expect;
  };
  // The region is dropped and the case ignored: "de_AT" gives "de" and "EN" gives "en". A language
  // the game lacks, an empty text and an answer that is a number all fall back to "en".
  const Case cases[] = {{Text(u"de_AT"), "de"}, {Text(u"EN"), "en"}, {Text(u"pt_BR"), "en"},
                        {Text(u""), "en"},      {42.0, "en"},        {Text(u"fr"), "fr"}};
  for (const auto& c : cases) {
    auto host = std::make_shared<device::FakeExtensionHost>();
    host->add(MyAD::kExtensionId, MyAD::kContextType,
              std::map<std::string, device::ExtensionValue>{{"getLanguageCode", c.answer}});
    device::Services::setExtensions(host);
    device::setExtensionsEnabled(true);
    // The context is static and outlasts one pass. It is cleared after the new host is set and
    // before the bridge is built, so an answer from the previous case cannot carry over.
    MyAD::extContext.reset();
    MyAD bridge;
    EXPECT_EQ(Settings::deviceLanguage(), c.expect);
  }
  // Also leaves the shared context and the switch clean for later tests, besides checking the
  // fallback with extensions off.
  MyAD::extContext.reset();
  device::setExtensionsEnabled(false);
  EXPECT_EQ(Settings::deviceLanguage(), "en");
}

}  // namespace
