/*
 * Puts the two kinds of game button on a small stage and drives them with pointer events and a
 * clock moved by hand. What comes out is read back as bitmaps, alpha values, "interaction" events
 * and entries in the log of a silent audio engine. The fixture sets up the shared scheduler, art
 * folder, asset folder, audio engine and storage before it builds the application, and takes the
 * application down before the engine it may sound through. The picture choice is a plain function
 * and is checked without the fixture.
 */
#include <gtest/gtest.h>

#include "tests/support/TestDir.h"

#include "audio/AudioDialog.h"
#include "game/MainMenuButton.h"
#include "game/results/ResultButton.h"
#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    ArtLibrary::instance().setDir(std::string(VEXILUNE_TEST_DATA) + "/art");
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    auto engine = std::make_unique<media::SilentAudioEngine>();
    // Taken before the move below, which leaves the unique_ptr empty.
    audio = engine.get();
    media::AudioEngine::install(std::move(engine));
    dataDir = uniqueTestDir("vexilune-button");
    // Storage starts empty, so volumes stored by an earlier run can't reach this one. The dialog
    // is reset after the folder is set, because it reads its volumes from there.
    std::filesystem::remove_all(dataDir);
    storage::Storage::setDataDir(dataDir);
    AudioDialog::resetForTests();
    app = std::make_unique<Application>(400, 400);
  }
  void TearDown() override {
    app.reset();
    media::AudioEngine::install(nullptr);
    ArtLibrary::instance().setDir("");
    Scheduler::instance().reset();
  }
  // Counts the log entries whose path is exactly `path`; adding the comparison adds 1 for a match
  // and 0 otherwise.
  int plays(const std::string& path) const {
    int n = 0;
    for (const auto& p : audio->log()) n += p.path == path;
    return n;
  }
  // Not owned: the engine belongs to whoever install() handed it to, so this pointer is for use
  // between SetUp and TearDown.
  media::SilentAudioEngine* audio = nullptr;
  std::unique_ptr<Application> app;
  std::filesystem::path dataDir;
};

TEST_F(ButtonTest, BitmapModeRendersBothLooksAtOnePointFourWithTheMargin) {
  auto b = make<ResultButton>("TestTextButton", 15);
  EXPECT_TRUE(b->bitmapMode());
  EXPECT_EQ(b->numChildren(), 1) << "only the normal bitmap is shown";
  // The margin is added in bitmap pixels after the scaling: 100 × 1.4 + 15 = 155, not (100 + 15) ×
  // 1.4 = 161.
  EXPECT_EQ(b->normalBitmapData()->width(), 140 + 15);
  EXPECT_EQ(b->normalBitmapData()->height(), 56 + 15);
  EXPECT_EQ(b->pressedBitmapData()->width(), 140 + 15);
  // The bitmap is scaled back down for the stage, margin included: 155 / 1.4 is about 110.7.
  EXPECT_NEAR(b->width(), (140 + 15) / 1.4, 0.01);
  // The normal look is the dark one, the pressed look the light one.
  EXPECT_EQ(b->normalBitmapData()->getPixel32(3, 3), 0xFF223344u);
  EXPECT_EQ(b->pressedBitmapData()->getPixel32(3, 3), 0xFF99AABBu);
}

TEST_F(ButtonTest, ATapSoundsOncePressesReleasesAndSendsInteraction) {
  auto b = make<ResultButton>("TestTextButton", 15);
  app->stage().addChild(b);
  int interactions = 0;
  b->on("interaction", [&](Event&) { ++interactions; });
  app->pointerDown(20, 20);  // over and down arrive together: one sound
  Scheduler::instance().advance(20);
  EXPECT_TRUE(b->pressedShown());
  app->pointerUp(20, 20);
  Scheduler::instance().advance(20);
  EXPECT_FALSE(b->pressedShown());
  EXPECT_EQ(interactions, 1);
  EXPECT_EQ(plays("sound/Clicking_01.mp3"), 1);
  // Slide off: the normal look returns and a release elsewhere sends nothing.
  app->pointerDown(20, 20);
  app->pointerMove(300, 300);
  // The clock isn't advanced here, so the normal look has to come back within the move itself.
  EXPECT_FALSE(b->pressedShown());
  app->pointerUp(300, 300);
  EXPECT_EQ(interactions, 1);
}

TEST_F(ButtonTest, DeactivatedButtonSoundsButShowsNothingAndSendsNothing) {
  auto b = make<ResultButton>("TestPlainButton", 0, false);
  app->stage().addChild(b);
  int interactions = 0;
  b->on("interaction", [&](Event&) { ++interactions; });
  b->deactivate();
  Scheduler::instance().advance(150);
  // The fade runs linearly from 1 to 0.37 in 300 ms, so half-way it has lost half of 0.63 and
  // stands near 0.685. The tolerance of 0.03 is about 14 ms of fading, which leaves room for the
  // tick length.
  EXPECT_NEAR(b->alpha(), 1 - 0.63 * 0.5, 0.03);
  b->activate();  // stops the fade and goes back from where it is
  double from = b->alpha();
  Scheduler::instance().advance(150);
  EXPECT_GT(b->alpha(), from);
  b->deactivate();
  // Longer than a whole fade, so the end value is reached exactly whatever alpha the fade began
  // at.
  Scheduler::instance().advance(400);
  EXPECT_NEAR(b->alpha(), 0.37, 1e-9);
  app->pointerDown(25, 25);
  EXPECT_FALSE(b->pressedShown());
  app->pointerUp(25, 25);
  EXPECT_EQ(interactions, 0);
  // The press on the deactivated button is the one that sounded; the sound doesn't depend on the
  // button being active.
  EXPECT_EQ(plays("sound/button_click.mp3"), 1);
}

TEST_F(ButtonTest, TextChangesLeaveNoOldPixelsAndPlainModeIgnoresThem) {
  auto b = make<ResultButton>("TestTextButton", 15);
  b->setMytext(u"WWWWWWWW");
  // This bitmap is kept and read again after the text is emptied, so the button has to redraw into
  // the same pixels. A new bitmap would leave the old letters in this one and fail the test.
  auto wide = b->normalBitmapData();
  int lit = 0;
  // Row 28 is half of the 56 pixel height, where the letters cross. The mask drops the alpha byte,
  // so white counts at whatever opacity.
  for (int x = 0; x < wide->width(); ++x)
    if ((wide->getPixel32(x, 28) & 0xFFFFFF) == 0xFFFFFF) ++lit;
  b->setMytext(u"");
  int after = 0;
  for (int x = 0; x < wide->width(); ++x)
    if ((wide->getPixel32(x, 28) & 0xFFFFFF) == 0xFFFFFF) ++after;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(after, 0);
  auto plain = make<ResultButton>("TestPlainButton", 0, false);
  plain->setMytext(u"ignored");
  // Plain mode keeps both looks as children, where bitmap mode has one child; an ignored text adds
  // nothing to them.
  EXPECT_EQ(plain->numChildren(), 2);
}

TEST_F(ButtonTest, DisposedButtonIsInertEvenMidFade) {
  auto b = make<ResultButton>("TestTextButton", 15);
  app->stage().addChild(b);
  b->deactivate();
  Scheduler::instance().advance(100);
  double a = b->alpha();
  b->dispose();
  // Long enough for the 300 ms fade to finish if dispose() had left it running.
  Scheduler::instance().advance(500);
  EXPECT_DOUBLE_EQ(b->alpha(), a);
  EXPECT_EQ(b->numChildren(), 0);
  int interactions = 0;
  // Added after dispose(), so a count of zero can't come from dispose() having dropped the
  // listener.
  b->on("interaction", [&](Event&) { ++interactions; });
  app->pointerDown(10, 10);
  app->pointerUp(10, 10);
  EXPECT_EQ(interactions, 0);
}

TEST(MainMenuButtonChoice, NearestPictureAndTiesTakeTheLowerOne) {
  // The first argument plus 75 is matched with the widths, and the answer counts from 1. 225 + 75
  // = 300 is the first width; 275 + 75 = 350 lies as far from 300 as from 400 and takes the lower;
  // 276 + 75 = 351 is nearer to 400. Values outside the range take the end picture.
  const int widths[5] = {300, 400, 500, 600, 700};
  EXPECT_EQ(MainMenuButton::choosePicture(225, widths), 1);  // 300 exactly
  EXPECT_EQ(MainMenuButton::choosePicture(275, widths), 1);  // half-way between 1 and 2
  EXPECT_EQ(MainMenuButton::choosePicture(276, widths), 2);
  EXPECT_EQ(MainMenuButton::choosePicture(5000, widths), 5);
  EXPECT_EQ(MainMenuButton::choosePicture(0, widths), 1);
}

TEST_F(ButtonTest, MainMenuButtonHoldsItsLabelAndStaysWiredWithoutOne) {
  for (const Text& label : {Text(u"Start"), Text(u""), Text(u"   ")}) {
    auto b = make<MainMenuButton>(label);
    app->stage().addChild(b);
    // The height is the same for a word, an empty label and blanks, so a missing label can't
    // collapse the button and the tap below still lands.
    EXPECT_DOUBLE_EQ(b->height(), 130);
    EXPECT_GE(b->chosenPicture(), 1);
    int interactions = 0;
    b->on("interaction", [&](Event&) { ++interactions; });
    app->pointerDown(50, 90);
    EXPECT_GT(b->pressedLayer()->alpha(), 0);
    app->pointerUp(50, 90);
    EXPECT_EQ(interactions, 1) << "label \"" << text::toUtf8(label) << "\"";
    b->dispose();
    EXPECT_EQ(b->numChildren(), 0);
    // Taken off the stage so that the next label's button is the one under the same tap point.
    app->stage().removeChild(b);
  }
}

TEST_F(ButtonTest, MainMenuButtonPressedLookDoublesThePictureAtItsAlpha) {
  auto b = make<MainMenuButton>(u"Continue");
  b->setButtAlpha(0.2);
  app->stage().addChild(b);
  app->pointerDown(50, 90);
  EXPECT_DOUBLE_EQ(b->pressedLayer()->alpha(), 0.2);
  app->pointerMove(399, 399);
  // The look is switched by the layer's alpha: 0 when not pressed, and the set 0.2, not 1, when
  // pressed.
  EXPECT_DOUBLE_EQ(b->pressedLayer()->alpha(), 0);
  app->pointerUp(399, 399);
  EXPECT_GT(b->labelWidth(), 100);
}

}  // namespace
