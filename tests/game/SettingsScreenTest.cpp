// The settings screen on the stand-in board: opened from the context menu, the clock paused while
// it is in front, the options written once when it leaves, its value lines in every interface
// language, and the audio row's dialog with the line that follows it.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioDialog.h"
#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/MainContextMenu.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/menuRow/MenuRow.h"
#include "game/results/TimeOverPlayAgain.h"
#include "game/settings/GeneralSelection.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/FileReplaceCounter.h"
#include "tests/support/GameFixture.h"

namespace {

using Row = Settings::Row;

// Drives the settings screen with the events its buttons send and checks it against time:
// advance() moves the fades, and the checks fall before, during and after them. SetUp() brings the
// game into a running round, so each test starts with the board in play. open() stops while the
// screen is still fading in; a test that needs it fully shown advances further.
// Vexilune::menuStatus tells which screen has the control, and the file counters show when the
// options reach the disk.
class SettingsScreen : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start();
    tapStart();
  }
  void TearDown() override {
    // The language is static and would carry over into the next test.
    Settings::chosenLanguage = "en";
    GameFixture::TearDown();
  }
  Settings& screen() { return *game->settingsScreen(); }
  // The screen object outlives its time on display, so being shown means having the game as its
  // parent.
  bool shown() { return screen().parent() == game.get(); }
  double clock() { return game->myTools().timer()->time(); }
  // Opens the screen the way a player does: the menu row's button, then the menu's settings entry.
  void open() {
    game->menuRow->menu()->dispatch("interaction");
    // Time for the menu to come in before its entry is pressed.
    advance(300);
    game->contextMenu().button(MainContextMenu::Entry::Settings).dispatch("interaction");
  }
};

TEST_F(SettingsScreen, OpensFromTheMenuPausesTheClockAndWritesTheOptionsOnceWhenItLeaves) {
  FileReplaceCounter general(dataDir, "settings-general.json"), language(dataDir, "puzzleLanguage.json"),
      list(dataDir, "settings-special8-" + screen().wordListLanguage() + ".json");
  // Without a working watch the counts of 0 below would pass for the wrong reason.
  ASSERT_TRUE(general.watching());
  advance(1500);
  open();
  EXPECT_TRUE(game->contextMenu().closing()) << "the menu goes as the screen comes";
  ASSERT_TRUE(shown());
  EXPECT_EQ(game->getChildAt(game->numChildren() - 1).get(), &screen()) << "over the board and its cover";
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
  EXPECT_DOUBLE_EQ(screen().scaleX(), 1.3);
  // Measured in the game's coordinates, so the scale of 1.3 is included. The centre may be off by
  // one unit.
  Rect b = screen().getBounds(game.get());
  EXPECT_NEAR(b.x + b.width / 2, game->width() / 2, 1);
  EXPECT_NEAR(b.y + b.height / 2, game->height() / 2, 1);
  double pausedAt = clock();
  advance(600);
  EXPECT_DOUBLE_EQ(screen().alpha(), 1);
  EXPECT_NEAR(game->fader()->alpha(), 0.9, 1e-9);
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen") << "the menu's slide-out does not take the screen away";
  advance(5000);
  EXPECT_EQ(clock(), pausedAt) << "the clock stands while the screen is in front";
  EXPECT_EQ(general.count(), 0);

  screen().backButton().dispatch("interaction");
  // Half faded after 200 ms, so the way out takes 400 ms. The next 250 ms go past its end, and the
  // screen leaves the game.
  advance(200);
  EXPECT_NEAR(screen().alpha(), 0.5, 0.05);
  EXPECT_TRUE(shown());
  advance(250);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  EXPECT_EQ(general.count(), 1);
  EXPECT_EQ(language.count(), 1);
  EXPECT_EQ(list.count(), 1);
  advance(2000);
  EXPECT_GT(clock(), pausedAt) << "the clock runs again";
  // Two more seconds bring no further write, so the options are stored by the leaving and not by a
  // timer.
  EXPECT_EQ(general.count(), 1) << "written once";

  // A row tapped while the screen fades out opens nothing.
  open();
  advance(600);
  screen().backButton().dispatch("interaction");
  advance(100);
  screen().row(Row::Audio).dispatch("interaction");
  EXPECT_EQ(screen().audioDialog().parent(), nullptr);
  advance(400);
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  // Each leaving writes again, so the second visit brings the count to 2.
  EXPECT_EQ(general.count(), 2);

  // Back while the screen still fades in: it fades out from the alpha it reached.
  open();
  advance(200);
  double reached = screen().alpha();
  // 200 ms of a fade-in of 500 ms gives 0.4.
  EXPECT_NEAR(reached, 0.4, 0.05);
  screen().backButton().dispatch("interaction");
  advance(100);
  // The way out keeps its 400 ms whatever alpha it starts from: after 100 ms a quarter is gone, so
  // 0.4 has become 0.3. Starting from 1 would make the screen flash up first.
  EXPECT_NEAR(screen().alpha(), reached * 0.75, 0.05);
  advance(400);
  EXPECT_FALSE(shown());
  EXPECT_EQ(general.count(), 3);
}

TEST_F(SettingsScreen, ValueLinesInEveryInterfaceLanguageWithTheDefaults) {
  struct Case {
    const char* code;
    const char16_t* title;
    const char16_t* lines[6];  // in the order of Settings::Row; the word-list line without its category
  };
  // The percentages are volumes in their shown form: 0.6 reads as 77%, since its square root is
  // 0.775.
  const Case cases[] = {
      {"en",
       u"Difficulty Level",
       {u"Current Level: Normal", u"Selected: ", u"Selected: English", u"Sound Effects (77%), Music (0%)",
        u"Current Theme: Chalkboard", u"Current Selection: 1 Player"}},
      {"de",
       u"Schwierigkeitsgrad",
       {u"Schwierigkeitsgrad: Normal", u"Ausgewählt: ", u"Ausgewählt: Deutsch", u"Soundeffekte (77%), Musik (0%)",
        u"Aktuelles Motiv: Tafel", u"Ausgewählt: 1 Spieler"}},
      {"fr",
       u"Niveau de difficulté",
       {u"Sélectionnée: Normal", u"Sélectionnée: ", u"Sélectionnée: Français", u"Effets sonores (77%), Musique (0%)",
        u"Sélectionnée: Tableau", u"Choix de joueur: 1 joueur"}},
      {"es",
       u"Dificultad",
       {u"Dificultad: Normal", u"Seleccionado: ", u"Seleccionado: Español", u"Tonos (77%), Música (0%)",
        u"Motivo actual: Pizarra", u"Seleccionado: 1 jugador"}},
      {"it",
       u"Difficoltà",
       {u"Difficoltà: Normale", u"Selezionati: ", u"Selezionati: Italiano", u"Effetti sonori (77%), Musica (0%)",
        u"Disegno attuale: Tavola", u"Selezionati: 1 giocatore"}},
  };
  // With an empty category the word-list line would be just its label, and the comparison would
  // not notice a missing category.
  ASSERT_FALSE(Settings::vocabulary.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Settings::chosenLanguage = c.code;
    // Setting the language alone does not relabel the screen; init() is called to build the lines
    // anew.
    screen().init();
    // Compared as UTF-8, so that a failure prints readable text.
    EXPECT_EQ(text::toUtf8(screen().titleLine(Row::Level)), text::toUtf8(c.title));
    for (int i = 0; i < Settings::kRows; ++i) {
      Text expected = c.lines[i];
      // The category is added as it stands in the settings: in English, "Selected: " followed by
      // "Random".
      if (static_cast<Row>(i) == Row::WordList) expected += Settings::vocabulary;
      EXPECT_EQ(text::toUtf8(screen().valueLine(static_cast<Row>(i))), text::toUtf8(expected)) << i;
    }
  }
  // A language the table does not know reads as English.
  Settings::chosenLanguage = "pt";
  screen().init();
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Level)), "Current Level: Normal");
}

TEST_F(SettingsScreen, VolumesShowAsTheRoundedSquareRootInPercent) {
  // Worked values: 0.5 has the root 0.707 and reads as 71, 0.0001 has 0.01 and reads as 1, and
  // 0.995 has 0.997 and rounds up to 100. A negative volume has no real root, and NaN cannot be
  // turned into an integer, so both have to be caught and read as 0.
  const std::pair<double, int> cases[] = {{0, 0},  {0.25, 50}, {0.5, 71},    {0.6, 77},  {1, 100},
                                          {-1, 0}, {NAN, 0},   {0.995, 100}, {0.0001, 1}};
  for (const auto& [volume, percent] : cases) EXPECT_EQ(Settings::volumePercent(volume), percent) << volume;
}

TEST_F(SettingsScreen, TheAudioRowOpensTheAudioDialogAndTheLineFollowsItsVolumes) {
  open();
  advance(600);
  screen().row(Row::Audio).dispatch("interaction");
  AudioDialog& dialog = screen().audioDialog();
  ASSERT_EQ(dialog.parent(), game.get());
  ASSERT_EQ(screen().fader()->parent(), game.get());
  // Children with a higher index are drawn later, so a difference of one means that nothing lies
  // between the backdrop and the dialog.
  EXPECT_EQ(game->getChildIndex(screen().fader().get()) + 1, game->getChildIndex(&dialog))
      << "the backdrop lies right under the dialog, over the screen";
  EXPECT_NEAR(dialog.y(), (game->height() - dialog.height2()) / 2, 1e-9);
  EXPECT_EQ(Vexilune::menuStatus, "audioScreen");
  advance(550);
  EXPECT_NEAR(screen().fader()->alpha(), 0.9, 1e-9);
  AudioDialog::setSoundVolume(0.25);
  AudioDialog::setMusicVolume(1);
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Audio)), "Sound Effects (77%), Music (0%)")
      << "the line changes when the dialog closes";

  dialog.backButton()->dispatch("interaction");
  // Enough for the dialog to go but not for the backdrop, which is checked after a further 550 ms.
  advance(450);
  EXPECT_EQ(dialog.parent(), nullptr);
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Audio)), "Sound Effects (50%), Music (100%)");
  EXPECT_TRUE(shown());
  advance(550);
  EXPECT_EQ(screen().fader()->parent(), nullptr) << "the backdrop has faded and gone";

  // It opens again, and its closing is heard once.
  screen().row(Row::Audio).dispatch("interaction");
  advance(500);
  // Just the sound volume changes this time; the music keeps the 100% from the first visit.
  AudioDialog::setSoundVolume(1);
  dialog.backButton()->dispatch("interaction");
  advance(1000);
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Audio)), "Sound Effects (100%), Music (100%)");
  EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
}


// A list-dialog choice on the screen: the row opens its dialog over the backdrop; a row of the
// dialog, its bottom button or its back button ends it.
class SettingsChoice : public SettingsScreen {
 protected:
  // Opens the screen and then the row's dialog, each with time to settle. Returns null when the
  // row opens no dialog, so callers assert the result before using it.
  std::shared_ptr<GeneralSelection> openChoice(Row r) {
    open();
    advance(600);
    screen().row(r).dispatch("interaction");
    auto d = screen().selection();
    if (d) advance(600);
    return d;
  }
  // Reads the labels of the first page, which has to exist.
  std::vector<std::string> labelsOf(const GeneralSelection& d) {
    std::vector<std::string> out;
    for (const auto& rec : d.pages.front()) out.push_back(text::toUtf8(rec.label));
    return out;
  }
  // Ends the open dialog and lets its close and the backdrop's fade run out.
  void settle() {
    // One wait that covers both the closing of the dialog and the longer fade of the backdrop.
    advance(1100);
    EXPECT_EQ(screen().selection(), nullptr) << "the dialog is disposed of";
    EXPECT_EQ(screen().fader()->parent(), nullptr) << "the backdrop has faded and gone";
    EXPECT_TRUE(shown());
    EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
  }
  // Opens the row's dialog again, checks the row it marks, and closes it with its back button.
  void backOutOf(Row r, int marked) {
    screen().row(r).dispatch("interaction");
    auto d = screen().selection();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->statusIndex(), marked);
    advance(600);
    d->backButton()->dispatch("interaction");
    settle();
  }
  // Records the events in the order they arrive, so a test can check both which were sent and
  // their sequence.
  void listen() {
    for (const char* type : {"newTheme", "newLanguage"})
      ids.push_back(game->on(type, [this, type](Event&) { sent.push_back(type); }));
  }
  void TearDown() override {
    // The listeners hold a pointer to this fixture, so they are removed while the game still
    // exists, before the base class takes it down.
    for (auto id : ids) game->off(id);
    Settings::difficulty = "1";
    Settings::theme = "0";
    SettingsScreen::TearDown();
  }
  std::vector<std::string> sent;
  std::vector<ListenerId> ids;
};

TEST_F(SettingsChoice, DifficultyIsChosenFromTheThreeLevelsAndStoredWhenTheScreenLeaves) {
  FileReplaceCounter general(dataDir, "settings-general.json");
  listen();
  Settings::difficulty = "1";
  auto d = openChoice(Row::Level);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->parent(), game.get());
  EXPECT_EQ(game->getChildIndex(screen().fader().get()) + 1, game->getChildIndex(d.get()))
      << "the backdrop lies right under the dialog";
  EXPECT_NEAR(screen().fader()->alpha(), 0.9, 1e-9);
  EXPECT_NEAR(d->x(), game->width() / 2, 1e-9);
  EXPECT_NEAR(d->y(), (game->height() - d->height2()) / 2, 1e-9);
  EXPECT_EQ(Vexilune::menuStatus, "levelSelection");
  EXPECT_EQ(labelsOf(*d), (std::vector<std::string>{"Easy", "Normal", "Hard"}));
  EXPECT_EQ(d->statusIndex(), 1);

  // The argument is the index of the row, from 0: index 2 is "Hard" and is stored as the text "2".
  d->setConfig(2);
  settle();
  EXPECT_EQ(Settings::difficulty, "2");
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Level)), "Current Level: Hard");
  EXPECT_TRUE(sent.empty()) << "no event goes out";
  EXPECT_EQ(general.count(), 0) << "stored when the screen leaves, not before";

  // The back button and the bottom button leave the difficulty as it is.
  for (bool back : {true, false}) {
    screen().row(Row::Level).dispatch("interaction");
    auto again = screen().selection();
    ASSERT_TRUE(again);
    // The test still holds the first dialog through d, so its address cannot be reused and the
    // comparison really tells two objects apart.
    ASSERT_NE(again, d) << "a dialog is built anew for each opening";
    EXPECT_EQ(again->statusIndex(), 2);
    advance(600);
    (back ? static_cast<DisplayObject&>(*again->backButton()) : *again->bottomButton()).dispatch("interaction");
    settle();
    EXPECT_EQ(Settings::difficulty, "2") << back;
  }

  screen().backButton().dispatch("interaction");
  advance(500);
  EXPECT_FALSE(shown());
  EXPECT_EQ(general.count(), 1);
  // Reads the stored options themselves; the difficulty is the second entry of the array.
  const storage::Value& stored = storage::StorageObject::getLocal("settings-general")->data().get("state");
  EXPECT_EQ(text::toUtf8(stored.at(1).asText()), "2");
}

TEST_F(SettingsChoice, ThemeIsChosenAndTheBoardMovesOntoIt) {
  listen();
  auto d = openChoice(Row::Themes);
  ASSERT_TRUE(d);
  EXPECT_EQ(Vexilune::menuStatus, "themeSelection");
  EXPECT_EQ(labelsOf(*d), (std::vector<std::string>{"Chalkboard", "Paper"}));
  EXPECT_EQ(d->statusIndex(), 0);

  d->setConfig(1);
  settle();
  EXPECT_EQ(Settings::theme, "1");
  EXPECT_EQ(Settings::presentTheme, screen().themeObject("1"));
  ASSERT_TRUE(Settings::presentTheme->background());
  EXPECT_TRUE(Settings::presentTheme->background()->onStage()) << "the play field lies on the paper";
  // The old background has left the stage, so the two boards do not lie on top of each other.
  EXPECT_FALSE(screen().themeObject("0")->background()->onStage());
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Themes)), "Current Theme: Paper");
  EXPECT_EQ(sent, (std::vector<std::string>{"newTheme"}));

  // The back button keeps the theme and sends nothing.
  backOutOf(Row::Themes, 1);
  EXPECT_EQ(Settings::theme, "1");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SettingsChoice, InterfaceLanguageRelabelsTheScreenAndKeepsTheWordList) {
  listen();
  // Remembered before the change, because the word list has a language of its own that must not
  // follow the interface.
  const std::string list = screen().wordListLanguage();
  auto d = openChoice(Row::Language);
  ASSERT_TRUE(d);
  EXPECT_EQ(Vexilune::menuStatus, "langSelection");
  EXPECT_EQ(labelsOf(*d), (std::vector<std::string>{"Deutsch", "English", "Español", "Italiano", "Français"}));
  EXPECT_EQ(d->statusIndex(), 1);

  // The row's index follows the order of the labels above, where "Deutsch" comes first and
  // "English" has index 1.
  d->setConfig(0);
  settle();
  EXPECT_EQ(Settings::chosenLanguage, "de");
  EXPECT_EQ(text::toUtf8(screen().titleLine(Row::Level)), "Schwierigkeitsgrad");
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::Language)), "Ausgewählt: Deutsch");
  // A new language sends the theme event first and the language event after it.
  EXPECT_EQ(sent, (std::vector<std::string>{"newTheme", "newLanguage"}));
  EXPECT_EQ(screen().wordListLanguage(), list) << "the word-list language stays";

  // The next dialog marks the new language; its back button keeps it.
  backOutOf(Row::Language, 0);
  EXPECT_EQ(Settings::chosenLanguage, "de");
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(SettingsChoice, PlayersAreChosenForTheNextGame) {
  FileReplaceCounter general(dataDir, "settings-general.json");
  // This flag holds the number of players: false is one and true is two. It is static, and the
  // TearDown() methods of these two classes do not reset it, so the test sets it first and puts it
  // back at the end.
  Settings::uppercase = false;
  auto d = openChoice(Row::LetterCase);
  ASSERT_TRUE(d);
  EXPECT_EQ(Vexilune::menuStatus, "letterCaseSelection");
  EXPECT_EQ(labelsOf(*d), (std::vector<std::string>{"1 Player", "2 Players"}));
  EXPECT_EQ(d->statusIndex(), 0);
  d->setConfig(1);
  settle();
  EXPECT_TRUE(Settings::uppercase);
  EXPECT_EQ(text::toUtf8(screen().valueLine(Row::LetterCase)), "Current Selection: 2 Players");
  backOutOf(Row::LetterCase, 1);
  EXPECT_TRUE(Settings::uppercase);
  EXPECT_EQ(general.count(), 0) << "stored when the screen leaves";
  Settings::uppercase = false;
}

TEST_F(SettingsChoice, PlayersChosenFromTheMenuEndInTheGame) {
  FileReplaceCounter general(dataDir, "settings-general.json");
  Settings::uppercase = false;
  advance(1500);
  game->menuRow->menu()->dispatch("interaction");
  advance(300);
  // Goes straight from the menu to the choice, without the settings screen coming up in between.
  game->contextMenu().button(MainContextMenu::Entry::Players).dispatch("interaction");
  advance(600);
  auto d = screen().selection();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->parent(), game.get());
  EXPECT_FALSE(shown()) << "the choice runs over the game";
  EXPECT_EQ(Vexilune::menuStatus, "letterCaseSelection");
  double pausedAt = clock();
  advance(1000);
  EXPECT_EQ(clock(), pausedAt) << "the clock stands while the choice is open";
  d->setConfig(1);
  advance(1100);
  EXPECT_EQ(screen().selection(), nullptr);
  EXPECT_EQ(screen().fader()->parent(), nullptr);
  // Opened from the settings screen, a choice ends there; opened from the menu, it ends in the
  // running game.
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
  EXPECT_TRUE(Settings::uppercase);
  // The settings screen does not come up on this path, so its leaving cannot store the options;
  // the end of the choice does it.
  EXPECT_EQ(general.count(), 1) << "the options are written as the choice ends";
  advance(1000);
  EXPECT_GT(clock(), pausedAt) << "the clock runs again";
  Settings::uppercase = false;
}

}  // namespace
