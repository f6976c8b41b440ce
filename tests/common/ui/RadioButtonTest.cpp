// The radio button: the look it shows in each state and phase, its refusal to switch itself, and
// what disabling blocks; and a scene of a group of them on both boards, their owner keeping one on.
#include "common/ui/radiobutton/RadioButtonBasis.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/display/Shape.h"
#include "tests/support/WidgetStage.h"

namespace {

struct RadioScene {
  RadioScene() {
    button->setPosition(100, 100);
    stage.root().addChild(button);
    // The look at the moment "passOnKey" is sent, before the touch leaves the button.
    button->on("passOnKey", [this](Event&) { sentWith.push_back(button->visibleSkin()); });
  }
  WidgetStage stage;
  std::shared_ptr<RadioButtonBasis> button = make<RadioButtonBasis>("Hard");
  std::vector<std::string> sentWith;
};

TEST(RadioButton, ShowsTheLookOfItsStateAndPhase) {
  struct Case {
    bool on, disabledFirst;
    const char* resting;
    const char* pressed;
    const char* released;  // at "passOnKey"
  };
  const Case cases[] = {
      {false, false, "up_mc", "pressed_mc", "over_mc"},
      {true, false, "selectedUp_mc", "selectedPressed_mc", "selectedOver_mc"},
      {false, true, "disabled_mc", "disabled_mc", nullptr},
      {true, true, "selectedDisabled_mc", "selectedDisabled_mc", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resting);
    RadioScene s;
    s.button->setActivated(c.on);
    if (c.disabledFirst) s.button->disableButton();
    EXPECT_EQ(s.button->visibleSkin(), c.resting);
    const Point p = s.stage.centreOf(*s.button);
    s.stage.down(p);
    EXPECT_EQ(s.button->visibleSkin(), c.pressed);
    s.stage.up(p);
    EXPECT_EQ(s.sentWith, c.released ? std::vector<std::string>{c.released} : std::vector<std::string>{});
    EXPECT_EQ(s.button->visibleSkin(), c.resting) << "the touch has left";
    EXPECT_EQ(s.button->activated(), c.on) << "it never switches itself";
  }
}

TEST(RadioButton, DisabledItKeepsItsStateAndLook) {
  RadioScene s;
  s.button->disableButton();
  s.button->setActivated(true);
  EXPECT_FALSE(s.button->activated());
  EXPECT_EQ(s.button->visibleSkin(), "disabled_mc");
  s.button->enableButton();
  s.button->setActivated(true);
  EXPECT_EQ(s.button->visibleSkin(), "selectedUp_mc");
  // Writing the field only blocks: the look stays.
  s.button->disabled = true;
  EXPECT_EQ(s.button->visibleSkin(), "selectedUp_mc");
  s.stage.tap(s.stage.centreOf(*s.button));
  EXPECT_TRUE(s.sentWith.empty());
}

TEST(RadioButton, ReleaseAfterAPressElsewhereSendsAndTheLabelGrowsRight) {
  RadioScene s;
  const Point p = s.stage.centreOf(*s.button);
  s.stage.down({600, 900});
  s.stage.move(p);
  s.stage.up(p);
  EXPECT_EQ(s.sentWith, std::vector<std::string>{"over_mc"});
  auto longer = make<RadioButtonBasis>("A label far longer than the artwork's");
  EXPECT_EQ(longer->textfield().x(), 23);
  EXPECT_GT(longer->textfield().width(), s.button->textfield().width() + 150);
}

TEST(RadioScene, AGroupKeepsOneOnOverBothBoards) {
  for (const BoardFamily& f : kBoardFamilies)
    for (bool paper : {false, true}) {
      SCOPED_TRACE(f.height);
      WidgetStage stage(f, paper ? f.paper : f.chalk);
      // The slate window a later screen would put them on, as every dialog of both themes is.
      auto window = make<Shape>();
      window->lineStyle(3, 0xF4F1E6, 0.8);
      window->beginFill(0x22332B, 0.96);
      window->drawRoundRect(190, 270, 260, 200, 24);
      window->endFill();
      stage.root().addChild(window);
      std::vector<std::shared_ptr<RadioButtonBasis>> group;
      const char* labels[] = {"Easy", "Normal", "Hard", "Two players"};
      for (int i = 0; i < 4; ++i) {
        auto b = make<RadioButtonBasis>(labels[i]);
        b->setPosition(220, 300 + i * 44);
        stage.root().addChild(b);
        group.push_back(b);
      }
      for (const auto& b : group)
        b->on("passOnKey", [&group, pressed = b.get()](Event&) {
          for (const auto& other : group) other->setActivated(other.get() == pressed);
        });
      group[0]->setActivated(true);
      group[3]->disableButton();
      stage.tap(stage.centreOf(*group[2]));
      EXPECT_FALSE(group[0]->activated());
      EXPECT_TRUE(group[2]->activated());
      stage.down(stage.centreOf(*group[1]));  // held: the pressed look
      stage.advance(50);
      const std::string name = std::string("radio-") + (paper ? "paper-" : "chalk-") + std::to_string(f.height);
      EXPECT_TRUE(stage.shot(name + ".png"));
      stage.up(stage.centreOf(*group[1]));
      EXPECT_TRUE(group[1]->activated());
      EXPECT_FALSE(group[2]->activated());
    }
}

}  // namespace
