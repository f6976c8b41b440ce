// The context menu in the headless binary, on both themes and all three screen families: the menu
// button of the menu row opens it (a shot of it open), its new-game entry starts a new game and
// its pause entry pauses the game.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "runtime/text/Text.h"

#include "tests/support/HeadlessRun.h"
#include "tests/support/ThemedRun.h"

namespace {

using storage::Value;

// "tap X Y" at the centre of a named node's bounds; empty when there is no such node.
std::string tapOn(const Value& dump, const std::string& name) {
  const Value* n = HeadlessRun::find(dump.get("tree"), name);
  if (!n) return "";
  const Value& b = n->get("bounds");
  return "tap " + std::to_string(static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2)) + " " +
         std::to_string(static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)) + "\n";
}

// The tap on the big button of the start or pause overlay.
std::string tapOverlay(const Value& dump) {
  const Value* overlay = HeadlessRun::find(dump.get("tree"), "overlay");
  if (!overlay) return "";
  for (const auto& c : overlay->get("children").asArray())
    if (text::toUtf8(c.get("class").asText()) == "MainMenuButton") {
      const Value& b = c.get("bounds");
      return "tap " + std::to_string(static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2)) + " " +
             std::to_string(static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2)) + "\n";
    }
  return "";
}

bool shows(const Value& dump, const std::string& name) {
  const Value* n = HeadlessRun::find(dump.get("tree"), name);
  return n && n->get("visible").asBool();
}

// A stage size of each screen family, and a theme.
class ContextMenuRun : public ThemedRun {};

TEST_P(ContextMenuRun, OpensFromTheMenuButtonStartsANewGameAndPauses) {
  // 1. Where the start button, the menu button and the menu's entries are.
  auto look = run("ctxmenu-look", "wait 3500\ndump start.json\n");
  auto start = look->dump("start.json");
  ASSERT_TRUE(start);
  std::string begin = "wait 3500\n" + tapOverlay(*start) + "wait 400\n";
  std::string openMenu = tapOn(*start, "menu") + "wait 400\n";
  ASSERT_NE(tapOverlay(*start), "");
  ASSERT_NE(tapOn(*start, "menu"), "");
  auto opened = run("ctxmenu-open", begin + openMenu + "shot menu.png\ndump open.json\n");
  auto open = opened->dump("open.json");
  ASSERT_TRUE(open);
  EXPECT_EQ(HeadlessRun::probe(*open, "menuStatus"), "mainContext");
  for (const char* entry :
       {"newGame_mc", "newGamenew_mc", "newGamenewnew_mc", "highscore_mc", "settings_mc", "pause_mc", "en"})
    EXPECT_TRUE(shows(*open, entry)) << entry;
  EXPECT_FALSE(shows(*open, "de"));
  const Value* menu = HeadlessRun::find(open->get("tree"), "contextMenu");
  ASSERT_TRUE(menu);
  const Value& mb = menu->get("bounds");
  const std::string& size = std::get<0>(GetParam());
  int stageW = std::stoi(size), stageH = std::stoi(size.substr(size.find('x') + 1));
  EXPECT_NEAR(mb.at(0).asNumber() + mb.at(2).asNumber() / 2, stageW / 2.0, 2) << "centred";
  EXPECT_NEAR(mb.at(1).asNumber() + mb.at(3).asNumber(), stageH, 2) << "standing on the foot of the screen";

  // 2. A hit, then a new game from the menu: the points go back to 0.
  std::string hit;
  for (char16_t c : text::fromUtf8(HeadlessRun::probe(*start, "word")))
    if (hit.empty() && c >= u'A' && c <= u'Z') hit = tapOn(*start, "letter" + std::to_string(c - u'A') + "_mc");
  ASSERT_NE(hit, "");
  auto played = run("ctxmenu-play", begin + hit + "wait 2500\ndump guessed.json\n" + openMenu +
                                        tapOn(*open, "newGamenew_mc") + "wait 500\ndump newgame.json\n");
  auto guessed = played->dump("guessed.json"), fresh = played->dump("newgame.json");
  ASSERT_TRUE(guessed && fresh);
  EXPECT_GT(std::stoi(HeadlessRun::probe(*guessed, "points")), 0);
  EXPECT_EQ(HeadlessRun::probe(*fresh, "menuStatus"), "overblur") << "the start overlay of the new word";
  EXPECT_FALSE(HeadlessRun::find(fresh->get("tree"), "contextMenu"));
  EXPECT_EQ(HeadlessRun::probe(*fresh, "round"), "1");
  EXPECT_EQ(HeadlessRun::probe(*fresh, "points"), "0");

  // 3. The pause.
  auto paused = run("ctxmenu-pause",
                    begin + openMenu + tapOn(*open, "pause_mc") + "wait 500\ndump paused.json\nshot paused.png\n");
  auto p = paused->dump("paused.json");
  ASSERT_TRUE(p);
  EXPECT_EQ(HeadlessRun::probe(*p, "menuStatus"), "overblur");
  EXPECT_FALSE(HeadlessRun::find(p->get("tree"), "contextMenu"));
  EXPECT_NE(tapOverlay(*p), "") << "the pause overlay shows its button";
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, ContextMenuRun,
                         ::testing::Combine(::testing::Values("640x1136", "640x960", "480x800"),
                                            ::testing::Values("0", "1")),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
