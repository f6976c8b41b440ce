// The players dialog in the game on the stand-in board: what its name fields take, when Okay is
// taken, the one copy of the names that is stored and handed to the read-outs, the stored names
// in shapes it cannot use, and the default names of each interface language.
#include <gtest/gtest.h>

#include <fstream>

#include "game/Fader.h"
#include "game/Settings.h"
#include "game/details/A2Score.h"
#include "game/results/PlayersDialog.h"
#include "game/results/SubmitButton.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/GameFixture.h"

namespace {

using storage::Value;

class PlayersNames : public GameFixture {
 protected:
  void TearDown() override {
    Settings::chosenLanguage = "en";
    GameFixture::TearDown();
  }
  PlayersDialog& dialog() { return game->playersDialog(); }
  bool shown() { return dialog().parent() == game.get(); }
  void show() {
    Vexilune::menuStatus = "inGame";
    game->showPlayersDialog();
    advance(1100);
  }
  // Types into a field as the user does: the field takes the focus, then the text comes.
  void type(TextField& f, const Text& t) {
    app->stage().setFocus(f.self());
    app->textInput(t);
  }
  void setNames(const Text& a, const Text& b) {
    dialog().field1().setText(a);
    dialog().field2().setText(b);
  }
  // A tap on Okay as the pointer makes it: ignored while Okay is deactivated.
  void tapOkay() {
    Event click(events::kClick, true);
    dialog().okayButton().dispatchEvent(click);
  }
};

TEST_F(PlayersNames, FieldsTakeElevenLettersOfTheirSetTypedInAnyPieces) {
  struct Case {
    const char16_t* before;
    const char16_t* typed;
    const char16_t* after;
  };
  const Case cases[] = {
      {u"", u"Anna", u"Anna"},
      {u"", u"An na", u"Anna"},                      // no blank
      {u"", u"Anna7", u"Anna"},                      // no digit
      {u"", u"Jean-Luc", u"JeanLuc"},                // no hyphen
      {u"", u"O'Neil", u"ONeil"},                    // no apostrophe
      {u"", u"Émile", u"Émile"},                     // accented capital
      {u"", u"René", u"René"},                       // accented small letter
      {u"", u"ÇÃÂÔÛñïî", u"ÇÃÂÔÛñïî"},               // the other accented letters
      {u"", u"Zoë1-Ñ x", u"ZoëÑx"},                  // every character of one input is tested
      {u"", u"Łukasz", u"ukasz"},                    // a letter outside the set
      {u"", u"ABCDEFGHIJKL", u"ABCDEFGHIJK"},        // the 12th character is refused
      {u"Alice", u"BBBBBBBB", u"AliceBBBBBB"},       // the maximum counts what is there
      {u"ABCDEFGHIJ", u"e\u0301x", u"ABCDEFGHIJé"},  // a letter and its accent typed apart are one character
      {u"ABCDEFGHIJK", u"A", u"ABCDEFGHIJK"},
  };
  start();
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.typed));
    dialog().field1().setText(c.before);
    type(dialog().field1(), c.typed);
    EXPECT_EQ(dialog().field1().text(), Text(c.after));
  }
}

TEST_F(PlayersNames, OkayTakesTwoNamesOfTwoCharactersCheckedAgainAtTheTap) {
  start();
  setNames(u"A", u"Bo");
  show();
  EXPECT_EQ(Vexilune::menuStatus, "playersScreen");
  EXPECT_TRUE(dialog().okayButton().deactivated());
  tapOkay();
  EXPECT_FALSE(dialog().closing()) << "a deactivated Okay ignores the tap";
  type(dialog().field1(), u"l");
  EXPECT_TRUE(dialog().okayButton().deactivated()) << "until the next check";
  advance(PlayersDialog::kCheckMs);
  EXPECT_FALSE(dialog().okayButton().deactivated());

  // A name shortened since the last check is not taken at the tap.
  app->stage().setFocus(dialog().field2().self());
  app->key(keys::kBackspace, true);
  app->key(keys::kBackspace, false);
  ASSERT_EQ(dialog().field2().text(), Text(u"B"));
  ASSERT_FALSE(dialog().okayButton().deactivated());
  tapOkay();
  EXPECT_FALSE(dialog().closing());
  EXPECT_TRUE(dialog().okayButton().deactivated());
  EXPECT_FALSE(std::filesystem::exists(dataDir / "playerNames.json"));
  EXPECT_TRUE(shown());

  // Two equal names are taken.
  setNames(u"Bo", u"Bo");
  advance(PlayersDialog::kCheckMs);
  tapOkay();
  EXPECT_TRUE(dialog().closing());
  advance(500);
  EXPECT_FALSE(shown());
  EXPECT_EQ(storedOnDisk("playerNames"), Value(Value::Array{Value(u"Bo"), Value(u"Bo")}));
}

TEST_F(PlayersNames, OkayStoresAndHandsOverOneCopyOfTheNamesAsTypedAndTheNextStartHasThem) {
  start();
  setNames(u"", u"");
  show();
  type(dialog().field1(), u"éLoDie");
  type(dialog().field2(), u"MAX");
  advance(PlayersDialog::kCheckMs);
  int done = 0;
  auto sub = dialog().subscribe("playersDone", [&](Event&) { ++done; });
  tapOkay();
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen") << "opened over the game, it hands back at once";
  // Read-only from Okay on: typing during the fade-out changes nothing, and a field changed
  // anyway is not what the game gets.
  EXPECT_FALSE(dialog().field1().isInput());
  type(dialog().field1(), u"x");
  EXPECT_EQ(dialog().field1().text(), Text(u"éLoDie"));
  tapOkay();
  dialog().field2().setText(u"Other");
  advance(900);
  EXPECT_FALSE(shown());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
  EXPECT_FALSE(game->fader()->visible());
  EXPECT_EQ(game->activePlayer1(), Text(u"éLoDie"));
  EXPECT_EQ(game->activePlayer2(), Text(u"MAX"));
  EXPECT_EQ(game->play1Score->shownName(), Text(u"éLoDie"));
  EXPECT_EQ(storedOnDisk("playerNames"), Value(Value::Array{Value(u"éLoDie"), Value(u"MAX")}));

  relaunch();
  EXPECT_EQ(game->activePlayer1(), Text(u"éLoDie"));
  EXPECT_EQ(game->activePlayer2(), Text(u"MAX"));
  EXPECT_EQ(game->play2Score->shownName(), Text(u"MAX"));
  EXPECT_EQ(dialog().field1().text(), Text(u"éLoDie"));
}

// Only two names the fields could hold are taken; anything else is kept aside with its file and
// the fields keep the default names.
TEST_F(PlayersNames, StoredNamesOfEveryShape) {
  struct Case {
    const char* stored;
    const char16_t* name1;
    const char16_t* name2;
    int aside;
  };
  const Case cases[] = {
      {nullptr, u"Alice", u"Tom", 0},
      {R"({"state":["Émile","Zoë"]})", u"Émile", u"Zoë", 0},
      {R"({"state":["Émile"]})", u"Alice", u"Tom", 1},
      {R"({"state":["Émile","Zoë","Max"]})", u"Alice", u"Tom", 1},
      {R"({"state":"Émile"})", u"Alice", u"Tom", 1},
      {R"({"state":{"0":"Émile","1":"Zoë"}})", u"Alice", u"Tom", 1},
      {R"({"state":["Émile",7]})", u"Alice", u"Tom", 1},
      {R"({"state":["Jean-Luc","Zoë"]})", u"Alice", u"Tom", 1},
      {R"({"state":["Maximilianus","Zoë"]})", u"Alice", u"Tom", 1},
      {R"({"state":["M","Zoë"]})", u"Alice", u"Tom", 1},
      {R"({"state":["Émile",)", u"Alice", u"Tom", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    TearDown();
    SetUp();
    if (c.stored) storeFile("playerNames", c.stored);
    ::testing::internal::CaptureStderr();
    start();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialog().field1().text(), Text(c.name1));
    EXPECT_EQ(dialog().field2().text(), Text(c.name2));
    EXPECT_EQ(game->activePlayer1(), Text(c.name1));
    EXPECT_EQ(game->activePlayer2(), Text(c.name2));
    EXPECT_EQ(setAsideFiles("playerNames"), c.aside) << told;
  }
}

TEST_F(PlayersNames, DefaultNamesAndLabelsFollowTheInterfaceLanguageUntilNamesAreStored) {
  // A German interface stored from an earlier run.
  storeFile("updatesV7", R"({"state":[true,true,true,true,true,true,true,true,true,true,true]})");
  storeFile("puzzleLanguage", R"({"state":["de"]})");
  start();
  ASSERT_EQ(Settings::chosenLanguage, "de");
  EXPECT_EQ(game->activePlayer1(), Text(u"Anna"));
  EXPECT_EQ(game->activePlayer2(), Text(u"Paul"));
  for (const char* code : {"de", "en", "es", "it", "fr"}) {
    SCOPED_TRACE(code);
    Settings::chosenLanguage = code;
    game->dispatch("newLanguage");
    const PlayersDialogTexts& t = PlayersDialog::texts(code);
    EXPECT_EQ(game->activePlayer1(), Text(t.name1));
    EXPECT_EQ(game->activePlayer2(), Text(t.name2));
    EXPECT_EQ(dialog().field1().accepted(t.name1), Text(t.name1)) << "a default the field would take";
    EXPECT_TRUE(PlayersDialog::namesComplete(t.name1, t.name2));
  }
  EXPECT_EQ(text::toUtf8(PlayersDialog::texts("es").title), "Nombres");
  EXPECT_EQ(text::toUtf8(PlayersDialog::texts("fr").label2), "Nom du joueur 2");

  // Names once taken stay whatever the language.
  show();
  advance(PlayersDialog::kCheckMs);
  tapOkay();
  advance(500);
  Settings::chosenLanguage = "it";
  game->dispatch("newLanguage");
  EXPECT_EQ(game->activePlayer1(), Text(PlayersDialog::texts("fr").name1));
}

}  // namespace
