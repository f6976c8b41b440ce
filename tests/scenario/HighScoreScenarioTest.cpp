// The high-score screen in the headless binary, on both themes and all three screen families: the
// menu button opens the context menu, its high-score entry the screen on the Local tab of the
// stored difficulty (a shot of a full list, with the player's own entry), next pages on, and the
// back button returns to the game.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "runtime/storage/Json.h"
#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ThemedRun.h"

namespace {

using storage::Value;

const auto& tapAt = HeadlessRun::tapAt;
const auto& tapOn = HeadlessRun::tapOn;
const auto& ofClass = HeadlessRun::ofClass;

// A full local list of the normal difficulty, with the own entry at place 4, and a short hard one.
void storeScores(const HeadlessRun& r) {
  const char* names[] = {"Amelie",      "Bartholomew Featherstonehaugh-Worthington",
                         "Chiara",      "Dafydd",
                         "\u00C9lodie", "Friedrich",
                         "Grzegorz",    "Hanna",
                         "Ines",        "Joaquim",
                         "Kaarina",     "Lowri"};
  Value::Array rows;
  for (int i = 0; i < 101; ++i)
    rows.push_back(Value::Array{text::fromUtf8(names[i % 12]), 4800 - 45 * i, 0, 12 - i / 10});
  auto write = [&](const std::string& name, const Value& v) {
    Value doc(Value::Map{});
    doc["state"] = v;
    std::ofstream(r.dir / "data" / (name + ".json")) << storage::Json::serialise(doc);
  };
  write("vexiluneNormalv2", Value(rows));
  write("lastLocalScore2vexiluneNormal", Value(Value::Array{u"Dafydd", 4665, u"12", 3}));
  write("vexiluneHardv2", Value(Value::Array{Value::Array{u"Zo\u00EB", 990, 0, 4}}));
  write("updatesHigh2", Value(Value::Array{true, true, true, true, true}));
}

class HighScoreRun : public ThemedRun {
 protected:
  void prepare(HeadlessRun& r, const std::string&) override { storeScores(r); }
};

TEST_P(HighScoreRun, OpensFromTheContextMenuOnTheLocalListPagesAndLeaves) {
  auto look = run("scores-look", "wait 3500\ndump start.json\n");
  auto start = look->dump("start.json");
  ASSERT_TRUE(start);
  const Value* overlay = HeadlessRun::find(start->get("tree"), "overlay");
  ASSERT_TRUE(overlay);
  const Value* big = ofClass(*overlay, "MainMenuButton");
  ASSERT_TRUE(big);
  std::string begin = "wait 3500\n" + tapAt(*big) + "wait 400\n" + tapOn(*start, "menu") + "wait 400\n";
  auto menu = run("scores-menu", begin + "dump menu.json\n");
  auto menuDump = menu->dump("menu.json");
  ASSERT_TRUE(menuDump);
  ASSERT_NE(tapOn(*menuDump, "highscore_mc"), "");
  std::string open = begin + tapOn(*menuDump, "highscore_mc") + "wait 700\n";

  auto shown = run("scores-shown", open + "shot scores.png\ndump shown.json\n");
  auto s = shown->dump("shown.json");
  ASSERT_TRUE(s);
  EXPECT_EQ(HeadlessRun::probe(*s, "menuStatus"), "highScore");
  const auto& [size, theme] = GetParam();
  const std::string sfx = size == "640x1136" ? "2" : "";
  for (const char* b : {"prev_mc", "next_mc", "local_mc", "online_mc"}) EXPECT_NE(tapOn(*s, b + sfx), "") << b;

  // Next shows the hard list; back on the normal one a drag sets the list gliding.
  auto paged = run("scores-paged", open + tapOn(*s, "next_mc" + sfx) + "wait 400\nshot hard.png\n" +
                                       tapOn(*s, "prev_mc" + sfx) + "wait 400\ndrag 320 760 320 360 200\nwait 60\n" +
                                       "shot glide.png\nwait 3000\nshot rest.png\n" + tapOn(*s, "back_mc" + sfx) +
                                       "wait 1000\ndump left.json\n");
  auto left = paged->dump("left.json");
  ASSERT_TRUE(left);
  EXPECT_EQ(HeadlessRun::probe(*left, "menuStatus"), "mainScreen");
  EXPECT_FALSE(HeadlessRun::find(left->get("tree"), "highScore")) << "the screen has gone";
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, HighScoreRun,
                         ::testing::Combine(::testing::Values("640x1136", "640x1066", "640x960"),
                                            ::testing::Values("0", "1")),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
