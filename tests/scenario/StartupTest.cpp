// Start-up on screens of every shape: the screen family, the root's scale, the splash, the
// country code, and resizes before and after the controller exists.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/HeadlessRun.h"

namespace {

// A launch size and what start-up should make of it. The scales are width / 640 and height /
// designHeight: 800x1280 in the 960 family gives 800/640 = 1.25 and 1280/960 = 1.3333.
struct FamilyCase {
  const char* size;
  int designHeight;
  bool iphone5;
  bool oldScreen;
  double scaleX, scaleY;
};

// gtest finds this by argument type and prints the size in failure messages instead of the
// struct's raw bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.size; }

// The fallback of -1 cannot pass for a scale, since the expected ones are all positive.
double num(const storage::Value& node, const char* key) { return node.get(key).asNumber(-1); }

class StartupFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(StartupFamily, PicksTheFamilyAndScalesTheRoot) {
  const FamilyCase& c = GetParam();
  std::string name = std::string("family-") + c.size;
  HeadlessRun run(name);
  // The two waits add up to 3.5 s, by which time the controller should have replaced the splash.
  // The checks below read the later dump.
  ASSERT_EQ(run.run("wait 1000\ndump splash.json\nwait 2500\ndump built.json\n", c.size, {"--no-device-extension"}), 0)
      << run.output;
  auto built = run.dump("built.json");
  ASSERT_TRUE(built);
  EXPECT_EQ(HeadlessRun::probe(*built, "designHeight"), std::to_string(c.designHeight));
  EXPECT_EQ(HeadlessRun::probe(*built, "isIPHONE5"), c.iphone5 ? "true" : "false");
  EXPECT_EQ(HeadlessRun::probe(*built, "oldScreen"), c.oldScreen ? "true" : "false");
  // The scale sits on the first child of the dumped tree, not on the tree's top node.
  const auto& root = built->get("tree").get("children").at(0);
  EXPECT_NEAR(num(root, "scaleX"), c.scaleX, 0.001);
  EXPECT_NEAR(num(root, "scaleY"), c.scaleY, 0.001);
  EXPECT_TRUE(HeadlessRun::find(root, "controller"));
  EXPECT_FALSE(HeadlessRun::find(root, "Intro")) << "the splash goes when the controller is built";
  // The word limit goes with oldScreen: of the sizes below, only 480x800 allows 12 letters.
  EXPECT_EQ(HeadlessRun::probe(*built, "maxWordLen"), c.oldScreen ? "11" : "12");
}

// Brought to a width of 640, these screens are 1024, 1067, 1136, 1138 and 853 high. The 1024 one
// still gets the 960 design, and the 853 one gets it although it is shorter.
INSTANTIATE_TEST_SUITE_P(Screens, StartupFamily,
                         ::testing::Values(FamilyCase{"800x1280", 960, false, true, 1.25, 1.3333},
                                           FamilyCase{"480x800", 1066, false, false, 0.75, 0.7505},
                                           FamilyCase{"640x1136", 1136, true, true, 1, 1},
                                           FamilyCase{"1242x2208", 1136, true, true, 1.9406, 1.9437},
                                           FamilyCase{"768x1024", 960, false, true, 1.2, 1.0667}),
                         [](const auto& info) {
                           // Turns 800x1280 into s800_1280. Each size may appear only once in the
                           // list, or two tests would share a name.
                           std::string n = info.param.size;
                           for (char& ch : n)
                             if (ch == 'x') ch = '_';
                           return "s" + n;
                         });

TEST(Startup, SplashFillsThePortraitScreenUntilTheControllerIsBuilt) {
  HeadlessRun run("splash");
  ASSERT_EQ(run.run("wait 1000\nshot splash.png\ndump splash.json\n", "640x1136", {"--no-device-extension"}), 0);
  auto d = run.dump("splash.json");
  ASSERT_TRUE(d);
  const auto* intro = HeadlessRun::find(d->get("tree"), "Intro");
  ASSERT_TRUE(intro) << "the splash is shown at 1 s";
  EXPECT_FALSE(HeadlessRun::find(d->get("tree"), "controller"));
  // Searched inside the splash node, so a picture elsewhere in the tree cannot satisfy the test.
  const auto* picture = HeadlessRun::find(*intro, "picture");
  ASSERT_TRUE(picture);
  const auto& b = picture->get("bounds");
  // The picture may reach past the screen but not fall short of an edge by more than half a pixel:
  // left and top at most 0.5, right at least 639.5, bottom at least 1135.5.
  EXPECT_LE(b.at(0).asNumber(), 0.5);
  EXPECT_LE(b.at(1).asNumber(), 0.5);
  EXPECT_GE(b.at(0).asNumber() + b.at(2).asNumber(), 639.5);
  EXPECT_GE(b.at(1).asNumber() + b.at(3).asNumber(), 1135.5);
  EXPECT_TRUE(std::filesystem::exists(run.dir / "splash.png"));
}

// The early dump at 0.5 s looks for the splash, the late one at 3.5 s for the controller. At a
// width of 640 this screen would be only about 360 high, and it gets the 960 design.
TEST(Startup, LandscapeLaunchShowsNoSplashButBuildsTheController) {
  HeadlessRun run("landscape");
  ASSERT_EQ(run.run("wait 500\ndump early.json\nwait 3000\ndump late.json\n", "1136x640", {"--no-device-extension"}),
            0);
  auto early = run.dump("early.json"), late = run.dump("late.json");
  ASSERT_TRUE(early && late);
  EXPECT_FALSE(HeadlessRun::find(early->get("tree"), "Intro"));
  EXPECT_TRUE(HeadlessRun::find(late->get("tree"), "controller"));
  EXPECT_EQ(HeadlessRun::probe(*late, "designHeight"), "960");
}

// The resize comes at 1 s, while the splash is still up. Launched at 480x800 the game would have
// design height 1066 and both flags false, so the values below show that the family was picked
// again.
TEST(Startup, ResizeBeforeTheControllerRepicksTheFamily) {
  HeadlessRun ok("resize-before");
  ASSERT_EQ(ok.run("wait 1000\nresize 640 1136\nwait 3000\ndump d.json\n", "480x800", {"--no-device-extension"}), 0);
  auto d = ok.dump("d.json");
  ASSERT_TRUE(d);
  EXPECT_EQ(HeadlessRun::probe(*d, "designHeight"), "1136");
  EXPECT_EQ(HeadlessRun::probe(*d, "isIPHONE5"), "true");
  EXPECT_EQ(HeadlessRun::probe(*d, "oldScreen"), "true");
}

// Here the controller already exists at the resize, so the design height stays 1136, where a
// launch at 480x800 would pick 1066. The vertical scale is therefore 800/1136, about 0.704, not
// 0.7505.
TEST(Startup, ResizeAfterTheControllerOnlyRescalesTheRoot) {
  HeadlessRun run("resize-after");
  ASSERT_EQ(run.run("wait 3500\nresize 480 800\ndump d.json\n", "640x1136", {"--no-device-extension"}), 0);
  auto d = run.dump("d.json");
  ASSERT_TRUE(d);
  EXPECT_EQ(HeadlessRun::probe(*d, "designHeight"), "1136");
  EXPECT_EQ(HeadlessRun::probe(*d, "isIPHONE5"), "true");
  const auto& root = d->get("tree").get("children").at(0);
  EXPECT_NEAR(num(root, "scaleX"), 0.75, 1e-3);
  EXPECT_NEAR(num(root, "scaleY"), 800.0 / 1136, 1e-3);
}

TEST(Startup, ZeroSizedStageDoesNotDivideByZero) {
  HeadlessRun run("zero");
  // The command line takes no zero size, so the stage is made zero-sized before the controller is
  // built and again after.
  ASSERT_EQ(run.run("resize 0 0\nwait 3500\ndump d.json\nresize 640 1136\nresize 0 0\nwait 100\ndump e.json\n",
                    "640x1136", {"--no-device-extension"}),
            0)
      << run.output;
  // Only the last dump is read; it follows both zero-sized spells, with a normal size between
  // them.
  auto d = run.dump("e.json");
  ASSERT_TRUE(d);
  const auto& root = d->get("tree").get("children").at(0);
  // A floating-point division by zero would leave infinity or NaN in the scale, and isfinite
  // rejects both.
  EXPECT_TRUE(std::isfinite(num(root, "scaleX")));
  EXPECT_TRUE(std::isfinite(num(root, "scaleY")));
  EXPECT_TRUE(HeadlessRun::find(d->get("tree"), "controller"));
}

TEST(Startup, CountryCodeComesFromTheDeviceExtension) {
  HeadlessRun without("country-none");
  ASSERT_EQ(
      without.run("wait 3000\ndump before.json\nwait 500\ndump after.json\n", "640x1136", {"--no-device-extension"}),
      0);
  // The code is still incomplete at 3 s and reads none half a second later, so the two dumps have
  // to stay on either side of that change.
  EXPECT_EQ(HeadlessRun::probe(*without.dump("before.json"), "countryCode"), "non");
  EXPECT_EQ(HeadlessRun::probe(*without.dump("after.json"), "countryCode"), "none");
  EXPECT_EQ(HeadlessRun::probe(*without.dump("after.json"), "extContext"), "null");

  HeadlessRun with("country-de");
  // LC_ALL and LC_MESSAGES take precedence over LANG, and an empty value counts as unset. Clearing
  // them makes the result depend on LANG alone, whatever the locale of the machine running the
  // test: de_DE.UTF-8 gives DE.
  ASSERT_EQ(with.run("wait 3500\ndump after.json\n", "640x1136", {}, {"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}),
            0);
  EXPECT_EQ(HeadlessRun::probe(*with.dump("after.json"), "countryCode"), "DE");
  EXPECT_EQ(HeadlessRun::probe(*with.dump("after.json"), "extContext"), "set");
}

}  // namespace
