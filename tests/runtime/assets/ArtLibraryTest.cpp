/*
 * Builds symbols from the art folder of the test data and checks that names, placement, alpha,
 * text format and frames arrive in the display objects, and that names without a usable symbol
 * give an empty clip. The fixture points the one shared ArtLibrary at that folder before each test
 * and changes the folder again afterwards, so a test run without it would look elsewhere.
 */
#include <gtest/gtest.h>

#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/TextField.h"

class ArtLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ArtLibrary::instance().setDir(std::string(VEXILUNE_TEST_DATA) + "/art"); }
  void TearDown() override { ArtLibrary::instance().setDir(""); }
};

TEST_F(ArtLibraryTest, NamedChildrenFramesAndTextComeFromTheFile) {
  auto c = ArtLibrary::instance().make("TestSymbol");
  auto button = c->child<Clip>("button_mc");
  // The lines below dereference the pointer, so a missing child has to stop the test here.
  ASSERT_TRUE(button);
  EXPECT_DOUBLE_EQ(button->x(), 10);
  EXPECT_DOUBLE_EQ(button->y(), 20);
  EXPECT_DOUBLE_EQ(button->scaleX(), 2);
  EXPECT_TRUE(button->getChildByName("dot")) << "a named group's named descendants are its children";
  EXPECT_FALSE(c->getChildByName("path123")) << "editor-made ids are not names";
  auto pressed = c->getChildByName("pressed_mc");
  ASSERT_TRUE(pressed);
  EXPECT_DOUBLE_EQ(pressed->alpha(), 0.5);
  EXPECT_NEAR(pressed->width(), 60, 1.5);

  auto title = c->child<TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), u"Hello");
  EXPECT_EQ(title->format().font, "DK Crayon Crumble");
  EXPECT_EQ(title->format().align, text::Align::Center);
  EXPECT_EQ(title->format().color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(title->x(), 40);
  EXPECT_DOUBLE_EQ(title->boxWidth(), 120);

  EXPECT_EQ(c->totalFrames(), 3);
  c->gotoAndStop(2);
  EXPECT_EQ(c->currentLabel(), "second");
  // A frame number past the end is clamped, not ignored: from frame 2 of 3, asking for 99 lands on
  // 3.
  c->gotoAndStop(99);
  EXPECT_EQ(c->currentFrame(), 3);

  auto nested = c->child<Clip>("nested");
  ASSERT_TRUE(nested);
  EXPECT_TRUE(nested->getChildByName("inside"));
  EXPECT_DOUBLE_EQ(nested->x(), 150);
}

TEST_F(ArtLibraryTest, MissingOrUnsafeSymbolsGiveEmptyClips) {
  // has() refuses each of these names, yet make() still returns a clip, so callers can use the
  // result without a null check.
  for (const char* name : {"NoSuchSymbol", "../TestSymbol", "", "a/b"}) {
    EXPECT_FALSE(ArtLibrary::instance().has(name)) << name;
    auto c = ArtLibrary::instance().make(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->numChildren(), 0);
  }
  auto bd = ArtLibrary::instance().bitmap("TestSymbol", 0.5);
  EXPECT_EQ(bd->width(), 100);
  EXPECT_EQ(bd->height(), 50);
}
