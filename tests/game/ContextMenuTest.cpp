// The context menu on the stand-in board: its entries close it before they act, the tap catcher
// around it, the keys it takes while it is up, and its captions after a language change.
#include <gtest/gtest.h>

#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/MainContextMenu.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/details/Score.h"
#include "game/menuRow/MenuRow.h"
#include "game/settings/GeneralSelection.h"
#include "runtime/display/Stage.h"
#include "tests/support/GameFixture.h"

namespace {

using Entry = MainContextMenu::Entry;

class ContextMenu : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start();
    tapStart();
  }
  MainContextMenu& menu() { return game->contextMenu(); }
  bool menuUp() { return menu().parent() == game.get(); }
  // Opens the menu the way the menu row's button does, and lets it slide in.
  void open() {
    game->menuRow->menu()->dispatch("interaction");
    advance(300);
    ASSERT_TRUE(menuUp());
    ASSERT_EQ(Vexilune::menuStatus, "mainContext");
  }
  // How often a key event of `code` reached the controller or the stage.
  struct Spy {
    int seen = 0;
    Subscription a, b, c, d;
  };
  std::unique_ptr<Spy> spyOn(int code) {
    auto spy = std::make_unique<Spy>();
    auto count = [s = spy.get(), code](Event& e) {
      if (static_cast<KeyEvent&>(e).keyCode == code) ++s->seen;
    };
    spy->a = game->subscribe(events::kKeyDown, count);
    spy->b = game->subscribe(events::kKeyUp, count);
    spy->c = app->stage().subscribe(events::kKeyDown, count);
    spy->d = app->stage().subscribe(events::kKeyUp, count);
    return spy;
  }
};

TEST_F(ContextMenu, OpensFromTheMenuRowSlidesUpAndRefusesWhileAnOverlayIsInFront) {
  open();
  advance(100);
  EXPECT_DOUBLE_EQ(menu().y(), menu().restingY());
  EXPECT_DOUBLE_EQ(menu().alpha(), 1);
  EXPECT_DOUBLE_EQ(menu().x(), game->width() / 2);
  EXPECT_NEAR(menu().scaleX(), 640.0 / 852, 1e-9);
  EXPECT_EQ(app->stage().focus().get(), &menu());
  // Over the board, under nothing: the fader below it catches the taps around it.
  EXPECT_EQ(game->getChildAt(game->numChildren() - 1).get(), &menu());
  EXPECT_TRUE(game->fader()->visible());

  menu().button(Entry::Pause).dispatch("interaction");
  advance(500);
  ASSERT_EQ(Vexilune::menuStatus, "overblur");
  game->menuRow->menu()->dispatch("interaction");
  EXPECT_FALSE(menuUp());
  EXPECT_EQ(Vexilune::menuStatus, "overblur");
}

TEST_F(ContextMenu, ATapBesideTheMenuClosesItAndTheBoardIsFreeAgain) {
  open();
  app->pointerDown(320, 100);
  app->pointerUp(320, 100);
  EXPECT_TRUE(menu().closing());
  EXPECT_FALSE(game->fader()->visible());
  EXPECT_EQ(Vexilune::menuStatus, "mainContext");
  advance(420);
  EXPECT_FALSE(menuUp());
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  EXPECT_FALSE(game->fader()->visible()) << "no invisible cover is left over the board";
  EXPECT_EQ(app->stage().focus().get(), game.get());
  // It opens again, and a second tap catcher does not pile up on the first.
  open();
  app->pointerDown(320, 100);
  app->pointerUp(320, 100);
  advance(420);
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
}

TEST_F(ContextMenu, EveryEntryClosesTheMenuBeforeItsAction) {
  struct Case {
    Entry entry;
    const char* statusAfter;
    int overlayType;  // -1: no overlay comes up
  };
  // The settings entry brings up its screen, the players and word-list entries their choices
  // (SettingsScreenTest, WordListChoiceTest), the high scores their screen (NewHighScoreTest).
  const Case cases[] = {{Entry::NewGame, "overblur", OverBlur::kStart},
                        {Entry::Pause, "overblur", OverBlur::kPause},
                        {Entry::WordList, "langSelection", -1},
                        {Entry::Players, "letterCaseSelection", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.entry));
    game->score->setScore(40);
    open();
    bool closingWhenActed = false, faderHiddenWhenActed = false;
    Subscription acted = game->overlay()->subscribe(events::kAddedToStage, [&](Event&) {
      closingWhenActed = menu().closing();
      faderHiddenWhenActed = !game->fader()->visible() || game->fader()->alpha() == 0;
    });
    int removals = 0;
    Subscription left = menu().subscribe(events::kRemovedFromStage, [&](Event&) { ++removals; });
    menu().button(c.entry).dispatch("interaction");
    EXPECT_TRUE(menu().closing());
    EXPECT_FALSE(game->fader()->visible());
    if (c.overlayType >= 0) {
      EXPECT_TRUE(closingWhenActed) << "the menu was closing when the action began";
      EXPECT_TRUE(faderHiddenWhenActed);
      EXPECT_EQ(game->overlay()->type(), c.overlayType);
    }
    advance(420);
    EXPECT_FALSE(menuUp());
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(Vexilune::menuStatus, c.statusAfter) << "the menu's leaving keeps the action's screen";
    EXPECT_EQ(game->score->score(), c.entry == Entry::NewGame ? 0 : 40);
    if (c.overlayType >= 0) tapStart();
    // A choice's dialog is closed with its back button, which ends the choice in the game.
    if (auto d = game->settingsScreen()->selection()) {
      d->backButton()->dispatch("interaction");
      advance(1100);
    }
  }
}

TEST_F(ContextMenu, ItsKeysCloseItOnceOnKeyDownAndTheirKeyUpReachesNoOtherHandler) {
  struct Case {
    int code;
    double upAfterMs;  // a quick tap, or held past the slide-out
  };
  const Case cases[] = {
      {keys::kBack, 80},  {keys::kMenu, 80},  {keys::kLeft, 80},  {MainContextMenu::kMenuKeyAlt, 80},
      {keys::kBack, 900}, {keys::kMenu, 900}, {keys::kLeft, 900}, {MainContextMenu::kMenuKeyAlt, 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " up after " + std::to_string(c.upAfterMs));
    open();
    auto spy = spyOn(c.code);
    int removals = 0;
    Subscription left = menu().subscribe(events::kRemovedFromStage, [&](Event&) { ++removals; });
    app->key(c.code, true);
    EXPECT_TRUE(menu().closing());
    advance(60);
    app->key(c.code, true);  // the key repeats while held: the slide-out goes on as it was
    advance(c.upAfterMs - 60);
    app->key(c.code, false);
    advance(1000);
    EXPECT_EQ(spy->seen, 0);
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(menuUp());
    EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
    EXPECT_EQ(app->stage().focus().get(), game.get());
    // Once the menu has gone and the key is up, the key is everyone's again (down and up, on the
    // controller and on the stage).
    app->key(c.code, true);
    app->key(c.code, false);
    EXPECT_EQ(spy->seen, 4);
  }
}

TEST_F(ContextMenu, OtherKeysPassWhileItIsUp) {
  open();
  auto spy = spyOn('A');
  app->key('A', true);
  app->key('A', false);
  EXPECT_EQ(spy->seen, 4) << "key-down and key-up, on the controller and on the stage";
  EXPECT_FALSE(menu().closing());
}

TEST_F(ContextMenu, ALanguageChangeWhileItIsAwayShowsTheNewCaptionsNextTime) {
  EXPECT_EQ(menu().shownLabels(), Settings::chosenLanguage);
  for (const char* code : {"de", "fr", "it", "es", "en"}) {
    Settings::chosenLanguage = code;
    game->dispatch("newLanguage");
    open();
    EXPECT_EQ(menu().shownLabels(), code);
    app->key(keys::kBack, true);  // closes the menu and nothing else
    app->key(keys::kBack, false);
    advance(420);
  }
  Settings::chosenLanguage = "pt";  // no label clip of its own
  game->dispatch("newLanguage");
  EXPECT_EQ(menu().shownLabels(), "");
  Settings::chosenLanguage = "en";
  game->dispatch("newLanguage");
}

}  // namespace
