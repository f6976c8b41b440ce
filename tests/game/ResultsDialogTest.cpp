// The results dialog over the game on the stand-in board (with the real dialog artwork): the
// prefilled name and the name check, the focus rule, what Save and Play do (once each), the name
// rule for typed and stored names, a stored name of the wrong shape, the labels of a language,
// and a dialog that goes with the app.
#include "game/results/ResultsDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/SavedGame.h"
#include "game/Settings.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/menuRow/MenuRow.h"
#include "game/results/ResultButton.h"
#include "highscore/NewHighScore.h"
#include "highscore/RegHighScore.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/FileReplaceCounter.h"
#include "tests/support/GameFixture.h"

namespace {

using storage::Value;

// Most tests write a stored name if they need one, call lose() to play a game to its end, and then
// work the dialog it returns. Input goes through the app as pointer, key and text events, so focus
// and button state count as they do for a user. Time moves only through advance(), which lets the
// periodic name check and the fades run, so a test can act between two checks or in the middle of
// a fade-out. What was kept is read back from the file on disk. The interface language is static
// and outlasts a test, so it is set before and after each one.
class ResultsDialogTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Settings::chosenLanguage = "en";
  }
  void TearDown() override {
    Settings::chosenLanguage = "en";
    GameFixture::TearDown();
  }
  // The stored file as the app would find it at start.
  void storeName(const std::string& json) {
    // An ofstream creates the file but not its directory.
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "resultsName.json") << json;
  }
  // Reads the file itself and not through Storage, so it sees what really reached the disk. Text
  // that does not parse gives an empty Value.
  Value storedName() {
    std::ifstream in(dataDir / "resultsName.json");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    auto v = storage::Json::parse(s);
    return v ? v->get("state") : Value();
  }
  // A game lost in round `rounds` with `points`: the fader comes up and the dialog fades in.
  ResultsDialog& lose(int points = 137, int rounds = 3, const std::string& language = "en") {
    start();
    tapStart();
    // Set after the start, which can take the language from storage, and before gameEnd, so that
    // the dialog comes up in it.
    Settings::chosenLanguage = language;
    // The dialog's artwork is the app's own; the board stays the stand-in.
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    // Points and rounds are put in directly; no word has to be played.
    game->score->setScore(points);
    game->round->setScore(rounds);
    game->gameEnd();
    // Enough for the dialog to be there, but it is still fading in when it is returned.
    advance(800 + 20);  // the fader
    EXPECT_TRUE(game->resultsDialog());
    return *game->resultsDialog();
  }
  // Presses and releases at the centre of the object's bounds in stage coordinates, then lets 20
  // ms pass. Three taps in a row therefore take only 60 ms and can all fall within one fade-out.
  void tapOn(DisplayObject& o) {
    Rect b = o.getBounds(&app->stage());
    app->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    app->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    advance(20);
  }
  void tapOutside() {
    app->pointerDown(5, 5);
    app->pointerUp(5, 5);
    advance(20);
  }
  // The text goes to whatever has the focus, so the name field has to be tapped first.
  void type(const Text& t) { app->textInput(t); }
  void backspace() {
    app->key(keys::kBackspace, true);
    app->key(keys::kBackspace, false);
  }
};

TEST_F(ResultsDialogTest, AStoredNameIsOfferedAndSaveTurnsActiveAtTheFirstCheck) {
  storeName(R"({"state":"Anna"})");
  ResultsDialog& d = lose(137, 3);
  EXPECT_EQ(Vexilune::menuStatus, "resultsScreen");
  EXPECT_EQ(d.nameField().text(), u"Anna");
  EXPECT_TRUE(d.nameField().isInput());
  EXPECT_EQ(app->stage().focus().get(), &d) << "no field has the focus yet";
  EXPECT_TRUE(d.saveButton().deactivated()) << "before the first check";
  EXPECT_EQ(d.rounds(), 3);
  EXPECT_EQ(d.points(), 137);
  EXPECT_EQ(d.panel().child<TextField>("score_txt")->text(), u"137 points");
  // The field named time_txt shows the rounds, not a time.
  EXPECT_EQ(d.panel().child<TextField>("time_txt")->text(), u"3");
  advance(ResultsDialog::kCheckMs);
  EXPECT_FALSE(d.saveButton().deactivated());
  EXPECT_EQ(d.nameLabel().format().color, ResultsDialog::kNameReady);
  advance(1000);
  EXPECT_DOUBLE_EQ(d.alpha(), 1);
}

TEST_F(ResultsDialogTest, TappingInEmptiesTheFieldAndLeavingItEmptyBringsTheNameBack) {
  storeName(R"({"state":"Anna"})");
  ResultsDialog& d = lose();
  advance(ResultsDialog::kCheckMs);
  tapOn(d.nameField());
  EXPECT_TRUE(d.nameField().hasFocus());
  EXPECT_EQ(d.nameField().text(), u"");
  // The check has to run again before Save and the label's colour follow the emptied field; the
  // same holds below once the name is back.
  advance(ResultsDialog::kCheckMs);
  EXPECT_TRUE(d.saveButton().deactivated());
  EXPECT_EQ(d.nameLabel().format().color, ResultsDialog::kNameMissing);
  tapOutside();
  EXPECT_EQ(d.nameField().text(), u"Anna");
  EXPECT_EQ(app->stage().focus().get(), &d);
  advance(ResultsDialog::kCheckMs);
  EXPECT_FALSE(d.saveButton().deactivated());
}

TEST_F(ResultsDialogTest, SaveKeepsTheNameOnceAndLaterTapsOnEitherButtonDoNothing) {
  ResultsDialog& d = lose();
  // Set up before the first tap on Save so that it sees every write of the name.
  FileReplaceCounter writes(dataDir, "resultsName.json");
  int done = 0;
  d.on("resultsDone", [&](Event&) { ++done; });
  tapOn(d.nameField());
  // The two pieces make "  Bo " in the field; the outer blanks are allowed while typing and go
  // only when the name is kept.
  type(u"  B");
  type(u"o ");
  advance(ResultsDialog::kCheckMs);
  ASSERT_FALSE(d.saveButton().deactivated());
  tapOn(d.saveButton());
  // This tap and the next come while the dialog is fading out.
  tapOn(d.saveButton());
  tapOn(d.playButton());
  EXPECT_EQ(storedName(), Value(Text(u"Bo"))) << "kept without its outer blanks";
  // The count means something only where the counter can watch the directory.
  if (writes.watching()) {
    EXPECT_EQ(writes.count(), 1);
  }
  advance(400);
  EXPECT_EQ(d.parent(), nullptr);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Vexilune::menuStatus, "highScore") << "a later Play would have put the game in front";
  const RegHighScore& table = game->finhighScore().table(NewHighScore::currentDifficulty());
  ASSERT_TRUE(table.myList());
  EXPECT_EQ(table.myList()->size(), 1u) << "one row, however often Save was tapped";
  const Value& row = table.myList()->at(0);
  EXPECT_EQ(row.at(0).asText(), u"Bo");
  EXPECT_EQ(row.at(1).asNumber(), 137) << "points, clicks and rounds in this order";
  EXPECT_EQ(row.at(2).asNumber(), 0);
  EXPECT_EQ(row.at(3).asNumber(), 3);
  EXPECT_FALSE(game->inited());
  EXPECT_TRUE(game->menuRow->shown(game->menuRow->continueButton()));
  EXPECT_EQ(d.numChildren(), 0) << "disposed";
}

TEST_F(ResultsDialogTest, SaveChecksForANameAtTheTap) {
  ResultsDialog& d = lose();
  tapOn(d.nameField());
  type(u"A");
  advance(ResultsDialog::kCheckMs);
  ASSERT_FALSE(d.saveButton().deactivated());
  // Empties the field just after a check, so Save is still active when it is tapped and the tap
  // itself has to look at the name.
  backspace();
  tapOn(d.saveButton());  // the last check still says there is a name
  type(u"   ");
  advance(ResultsDialog::kCheckMs);
  EXPECT_TRUE(d.saveButton().deactivated()) << "blanks are no name";
  // The check has turned Save off; turning it on by hand lets the tap get as far as the test for a
  // name.
  d.saveButton().activate();
  tapOn(d.saveButton());
  // As long as the wait after a successful Save, by which time a dialog that had taken the name
  // would be gone.
  advance(400);
  EXPECT_TRUE(d.onStage());
  EXPECT_FALSE(std::filesystem::exists(dataDir / "resultsName.json"));
  EXPECT_EQ(Vexilune::menuStatus, "resultsScreen");
}

TEST_F(ResultsDialogTest, ANameIsFifteenLettersDigitsOrBlanksTypedOrStored) {
  storeName(R"({"state":"J\u00f6rg\u0007 <Z>\nM\u00fcller-L\u00fcdenscheid 12345"})");
  ResultsDialog& d = lose();
  EXPECT_EQ(d.nameField().text(), u"Jörg ZMüllerLüd") << "a stored name is held to the rule";
  // Tapping in empties the field, so the stored name uses up none of the 15 characters.
  tapOn(d.nameField());
  // The letter a and its combining accent count as one character. Without the question mark, tab,
  // emoji and escape character, 11 characters remain, so only 4 of the 12 y typed next fit.
  type(u"Ça\u0301 va?\t\U0001F600 2\u00e9t\u00e9\u001bx");
  type(u"yyyyyyyyyyyy");
  EXPECT_EQ(d.nameField().text(), u"Çá va 2étéxyyyy");
  EXPECT_EQ(text::charCount(d.nameField().text()), ResultsDialog::kMaxNameChars);
}

TEST_F(ResultsDialogTest, AStoredNameThatIsNoTextIsSetAsideAndPrefillsNothing) {
  for (const char* json : {R"({"state":42})", R"({"state":["Anna"]})", R"({"state":{"n":"Anna"}})"}) {
    // Each shape starts with an empty directory and a reset Storage, so that neither files nor
    // values of the round before are found.
    std::filesystem::remove_all(dataDir);
    storage::Storage::resetForTests();
    storage::Storage::setDataDir(dataDir);
    storeName(json);
    ResultsDialog& d = lose();
    EXPECT_EQ(d.nameField().text(), u"") << json;
    bool keptAside = false;
    // rfind from position 0 tests for a prefix, so the name may go on in any way after "corrupt".
    for (const auto& f : std::filesystem::directory_iterator(dataDir))
      keptAside |= f.path().filename().string().rfind("resultsName.json.corrupt", 0) == 0;
    EXPECT_TRUE(keptAside) << json;
    tapOn(d.nameField());
    type(u"Eve");
    advance(ResultsDialog::kCheckMs);
    tapOn(d.saveButton());
    // Setting the bad file aside does not stop a new name from being stored under the same key.
    EXPECT_EQ(storedName(), Value(Text(u"Eve"))) << json;
  }
}

TEST_F(ResultsDialogTest, PlayGoesBackToTheBoardAndKeepsNothing) {
  storeName(R"({"state":"Anna"})");
  ResultsDialog& d = lose();
  advance(ResultsDialog::kCheckMs);
  tapOn(d.playButton());
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  // Tapped while Play's fade-out runs. Had Save been taken, the status would end as "highScore"
  // and not "inGame".
  tapOn(d.saveButton());
  advance(400);
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
  EXPECT_EQ(d.parent(), nullptr);
  EXPECT_EQ(storedName(), Value(Text(u"Anna")));
  EXPECT_TRUE(game->menuRow->shown(game->menuRow->continueButton()));
}

TEST_F(ResultsDialogTest, TheLabelsFollowTheInterfaceLanguage) {
  ResultsDialog& d = lose(5, 1, "es");
  // The panel is picked by language: its name starts with the language code.
  EXPECT_EQ(d.panel().name(), "es_bestFinish_mc");
  EXPECT_TRUE(d.panel().visible());
  EXPECT_EQ(d.panel().child<TextField>("score_txt")->text(), u"5 puntos");
  EXPECT_EQ(d.playButton().mytext(), u"Jugar");
  EXPECT_EQ(d.saveButton().mytext(), u"Puntuar");
}

TEST_F(ResultsDialogTest, ADialogThatGoesWithTheAppLeavesTheFinishedGameSaved) {
  ResultsDialog& d = lose();
  int done = 0;
  d.on("resultsDone", [&](Event&) { ++done; });
  game->focusOut();  // the app goes to the background: the finished game is saved
  ASSERT_TRUE(std::filesystem::exists(dataDir / "savedGame7.json"));
  // The game leaves the stage with the dialog still open and neither button tapped, so
  // "resultsDone" must not be sent and the saved game has to stay on disk.
  app->stage().removeChild(game.get());
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "savedGame7.json"));
}

}  // namespace
