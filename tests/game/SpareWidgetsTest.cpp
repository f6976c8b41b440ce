// The spare board widgets: the toggle, the two-look button, the caption and the language clip.
#include <gtest/gtest.h>

#include "game/BaseButton.h"
#include "game/CatButt.h"
#include "game/DefaultButtonStat.h"
#include "game/GameArt.h"
#include "game/Language.h"
#include "game/Settings.h"
#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"

class SpareWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    ArtLibrary::instance().setDir(std::string(VEXILUNE_TEST_DATA) + "/board");
    // Lets the art make its named children as game classes; the typed child lookups below depend
    // on it.
    GameArt::registerClasses();
  }
  void TearDown() override { ArtLibrary::instance().setDir(""); }
};

TEST_F(SpareWidgets, ToggleSendsBeforeItSwitches) {
  Application app(200, 200);
  auto art = ArtLibrary::instance().make("TestToggle");
  app.stage().addChild(art);
  auto t = art->child<DefaultButtonStat>("toggle");
  ASSERT_TRUE(t);
  std::vector<bool> seen;
  // Records the state as a listener sees it while the event is being sent, which the test compares
  // with the state after the tap.
  t->on("interaction", [&](Event&) { seen.push_back(t->isActive()); });
  app.pointerDown(50, 30);
  app.pointerUp(50, 30);
  EXPECT_TRUE(t->isActive());
  EXPECT_DOUBLE_EQ(t->getChildByName("pressed_mc")->alpha(), 1) << "an active toggle keeps its pressed look";
  app.pointerDown(50, 30);
  app.pointerUp(50, 30);
  // The listener saw the old state both times: false on the tap that switched on, true on the one
  // that switched off.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(t->isActive());
  EXPECT_DOUBLE_EQ(t->getChildByName("pressed_mc")->alpha(), 0);
}

TEST_F(SpareWidgets, LanguageClipShowsTheFrameOfTheLanguageWhenMade) {
  // Set before the art is made, since the clip picks its frame at that moment.
  Settings::chosenLanguage = "fr";
  auto art = ArtLibrary::instance().make("TestToggle");
  EXPECT_EQ(art->child<Language>("lang")->currentFrame(), 4);
  // The language is shared by the whole program, so it is put back for the tests that follow.
  Settings::chosenLanguage = "en";
}

TEST_F(SpareWidgets, BaseButtonRendersEachClipOnce) {
  auto art = ArtLibrary::instance().make("TestToggle");
  auto looks = art->child<Clip>("looks");
  auto b = make<BaseButton>();
  b->takeSprite(looks);
  auto first = b->outLook();
  b->takeSprite(looks);
  // Compares the objects, not their pixels: a second rendering would look the same but be another
  // object.
  EXPECT_EQ(b->outLook(), first) << "the same clip is not rendered again";
  EXPECT_EQ(first->bitmapData()->getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_FALSE(b->overShown());
}

TEST_F(SpareWidgets, CaptionIsQuotedUpperCaseExceptDashes) {
  EXPECT_EQ(CatButt(u"tiere").caption(), u"\"TIERE\"");
  // Dashes stand for no text and get no quotation marks.
  EXPECT_EQ(CatButt(u"---").caption(), u"---");
  CatButt c(u"x");
  EXPECT_GT(c.height(), 0);
  EXPECT_DOUBLE_EQ(c.alpha(), 0.9);
}
