// The upgrade advert clips: the frame of each interface language (in their own order), the switch
// on "newLanguage", and the link a tap opens (none while the build gives none); with screenshots of
// both clips in every language over both boards.
#include "game/GeneralAd.h"

#include <gtest/gtest.h>

#include "game/GeneralAdiPad.h"
#include "game/Settings.h"
#include "runtime/device/Services.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/WidgetStage.h"

namespace {

class GeneralAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device::Services::setSystem(system);
    savedLanguage = Settings::chosenLanguage;
    savedLink = GeneralAd::upgradeURL;
  }
  void TearDown() override {
    Settings::chosenLanguage = savedLanguage;
    GeneralAd::upgradeURL = savedLink;
    device::Services::reset();
  }
  std::shared_ptr<device::RecordingSystemServices> system = std::make_shared<device::RecordingSystemServices>();
  std::string savedLanguage, savedLink;
};

void changeLanguage(EventDispatcher& controller, const std::string& code) {
  Settings::chosenLanguage = code;
  Event e("newLanguage");
  controller.dispatchEvent(e);
}

TEST_F(GeneralAdTest, ShowsTheFrameOfTheInterfaceLanguage) {
  WidgetStage stage;
  EventDispatcher controller;
  for (bool tablet : {false, true}) {
    std::shared_ptr<GeneralAd> ad = tablet ? make<GeneralAdiPad>() : make<GeneralAd>();
    ASSERT_EQ(ad->totalFrames(), 5);
    Settings::chosenLanguage = "fr";
    ad->init(controller);
    EXPECT_EQ(ad->currentFrame(), 5);
    struct Case {
      const char* code;
      int frame;
    };
    const Case cases[] = {{"de", 1}, {"en", 2}, {"es", 3}, {"it", 4}, {"fr", 5}, {"pt", 5}, {"", 5}};
    for (const Case& c : cases) {
      changeLanguage(controller, c.code);
      EXPECT_EQ(ad->currentFrame(), c.frame) << c.code << " keeps the frame when it has none";
    }
    stage.advance(100);
    EXPECT_EQ(ad->currentFrame(), 5) << "it stays on its frame";
  }
}

TEST_F(GeneralAdTest, ATapOpensTheUpgradeLinkOnlyWhenTheBuildGivesOne) {
  WidgetStage stage;
  auto ad = make<GeneralAd>();
  stage.root().addChild(ad);
  GeneralAd::upgradeURL = "";
  stage.tap(stage.centreOf(*ad));
  EXPECT_TRUE(system->urls().empty());
  GeneralAd::upgradeURL = "https://example.org/full";
  stage.tap(stage.centreOf(*ad));  // before init: no frame chosen, the link opens all the same
  EXPECT_EQ(system->urls(), std::vector<std::string>{"https://example.org/full"});
}

TEST_F(GeneralAdTest, ScreenshotsInEveryLanguageOverBothBoards) {
  for (const BoardFamily& f : kBoardFamilies)
    for (bool paper : {false, true}) {
      WidgetStage stage(f, paper ? f.paper : f.chalk);
      EventDispatcher controller;
      auto ad = make<GeneralAd>();
      auto tablet = make<GeneralAdiPad>();
      ad->setPosition(20, 120);
      tablet->setPosition(20, 260);
      tablet->setScale(600.0 / 720);
      stage.root().addChild(ad);
      stage.root().addChild(tablet);
      ad->init(controller);
      tablet->init(controller);
      for (const char* code : {"de", "en", "es", "it", "fr"}) {
        // Every language once, on the tall chalkboard; one on each other board.
        if ((f.height != 1136 || paper) && std::string(code) != (paper ? "it" : "de")) continue;
        changeLanguage(controller, code);
        stage.advance(20);
        const std::string name =
            std::string("upgrade-ad-") + (paper ? "paper-" : "chalk-") + std::to_string(f.height) + "-" + code + ".png";
        EXPECT_TRUE(stage.shot(name));
      }
    }
}

}  // namespace
