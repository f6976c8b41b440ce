// The settings screen in the headless binary, on both themes and all three screen families: the
// menu button opens the context menu, its settings entry the screen (a shot of it), the audio row
// the audio dialog (a shot), which closes back to the screen, whose back button returns to the game.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ThemedRun.h"

namespace {

using storage::Value;

const auto& tapAt = HeadlessRun::tapAt;
const auto& tapOn = HeadlessRun::tapOn;
const auto& ofClass = HeadlessRun::ofClass;

class SettingsRun : public ThemedRun {};

TEST_P(SettingsRun, OpensFromTheContextMenuShowsTheAudioDialogAndLeaves) {
  auto look = run("settings-look", "wait 3500\ndump start.json\n");
  auto start = look->dump("start.json");
  ASSERT_TRUE(start);
  const Value* overlay = HeadlessRun::find(start->get("tree"), "overlay");
  ASSERT_TRUE(overlay);
  const Value* big = ofClass(*overlay, "MainMenuButton");
  ASSERT_TRUE(big);
  std::string begin = "wait 3500\n" + tapAt(*big) + "wait 400\n" + tapOn(*start, "menu") + "wait 400\n";
  auto menu = run("settings-menu", begin + "dump menu.json\n");
  auto menuDump = menu->dump("menu.json");
  ASSERT_TRUE(menuDump);
  std::string openSettings = begin + tapOn(*menuDump, "settings_mc") + "wait 700\n";
  ASSERT_NE(tapOn(*menuDump, "settings_mc"), "");

  auto shown = run("settings-shown", openSettings + "shot settings.png\ndump shown.json\n");
  auto s = shown->dump("shown.json");
  ASSERT_TRUE(s);
  EXPECT_EQ(HeadlessRun::probe(*s, "menuStatus"), "settingsScreen");
  for (const char* row :
       {"level_mc", "wordList_mc", "language_mc", "audio_mc", "themes_mc", "letterCase_mc", "back_mc"})
    EXPECT_NE(tapOn(*s, row), "") << row;
  EXPECT_FALSE(HeadlessRun::find(s->get("tree"), "contextMenu")) << "the menu has gone";

  // The level row opens its list dialog over the screen.
  auto level =
      run("settings-level", openSettings + tapOn(*s, "level_mc") + "wait 600\nshot level.png\ndump level.json\n");
  auto l = level->dump("level.json");
  ASSERT_TRUE(l);
  EXPECT_EQ(HeadlessRun::probe(*l, "menuStatus"), "levelSelection");

  // The word-list row held down shows its pressed look; let go beside it, it opens nothing.
  std::string press = "down" + tapOn(*s, "wordList_mc").substr(3) + "wait 50\nshot pressed.png\nup 1 1\nwait 50\n";
  auto audio = run("settings-audio",
                   openSettings + press + tapOn(*s, "audio_mc") + "wait 600\nshot audio.png\ndump audio.json\n");
  auto a = audio->dump("audio.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(HeadlessRun::probe(*a, "menuStatus"), "audioScreen");
  const Value* dialog = HeadlessRun::find(a->get("tree"), "audioDialog");
  ASSERT_TRUE(dialog);
  const Value* close = ofClass(*dialog, "BackButton");
  ASSERT_TRUE(close);

  auto left =
      run("settings-left", openSettings + tapOn(*s, "audio_mc") + "wait 600\n" + tapAt(*close) +
                               "wait 1000\ndump closed.json\n" + tapOn(*s, "back_mc") + "wait 1000\ndump left.json\n");
  auto closed = left->dump("closed.json"), gone = left->dump("left.json");
  ASSERT_TRUE(closed && gone);
  EXPECT_EQ(HeadlessRun::probe(*closed, "menuStatus"), "settingsScreen");
  EXPECT_FALSE(HeadlessRun::find(closed->get("tree"), "audioDialog"));
  EXPECT_TRUE(HeadlessRun::find(closed->get("tree"), "settings"));
  EXPECT_EQ(HeadlessRun::probe(*gone, "menuStatus"), "mainScreen");
  EXPECT_FALSE(HeadlessRun::find(gone->get("tree"), "settings"));
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, SettingsRun,
                         ::testing::Combine(::testing::Values("640x1136", "640x1066", "640x960"),
                                            ::testing::Values("0", "1")),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
