// The players dialog in the headless binary, on both themes (the paper one in French) and all
// three screen families: the context menu's players entry, two players, and the dialog over the
// game (a shot of it, and one with a name typed into it); Okay takes the names and returns to the
// game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "runtime/storage/Json.h"
#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ThemedRun.h"

namespace {

using storage::Value;

class PlayersRun : public ThemedRun {
 protected:
  void prepare(HeadlessRun& r, const std::string& theme) override {
    if (theme == "1") std::ofstream(r.dir / "data" / "puzzleLanguage.json") << R"({"state":["fr"]})";
  }
};

// Every node of a class under `node`, depth first.
void allOfClass(const Value& node, const std::string& cls, std::vector<const Value*>& out) {
  if (text::toUtf8(node.get("class").asText()) == cls) out.push_back(&node);
  const Value& kids = node.get("children");
  if (kids.isArray())
    for (const auto& c : kids.asArray()) allOfClass(c, cls, out);
}

TEST_P(PlayersRun, TwoPlayersFromTheMenuAskForTheNamesAndOkayReturnsToTheGame) {
  auto look = run("players-look", "wait 3500\ndump start.json\n");
  auto start = look->dump("start.json");
  ASSERT_TRUE(start);
  const Value* overlay = HeadlessRun::find(start->get("tree"), "overlay");
  ASSERT_TRUE(overlay);
  const Value* big = HeadlessRun::ofClass(*overlay, "MainMenuButton");
  ASSERT_TRUE(big);
  const std::string openMenu =
      "wait 3500\n" + HeadlessRun::tapAt(*big) + "wait 400\n" + HeadlessRun::tapOn(*start, "menu") + "wait 400\n";
  auto menu = run("players-menu", openMenu + "dump menu.json\n");
  auto menuDump = menu->dump("menu.json");
  ASSERT_TRUE(menuDump);
  const std::string players = HeadlessRun::tapOn(*menuDump, "newGamenewnew_mc");
  ASSERT_NE(players, "");
  auto list = run("players-list", openMenu + players + "wait 700\ndump list.json\n");
  auto listDump = list->dump("list.json");
  ASSERT_TRUE(listDump);
  std::vector<const Value*> rows;
  allOfClass(listDump->get("tree"), "SettingsText", rows);
  ASSERT_GE(rows.size(), 2u);
  const std::string toDialog = openMenu + players + "wait 700\n" + HeadlessRun::tapAt(*rows[1]) + "wait 1500\n";

  auto shown = run("players-shown", toDialog + "shot players.png\ndump shown.json\n");
  auto s = shown->dump("shown.json");
  ASSERT_TRUE(s);
  ASSERT_TRUE(HeadlessRun::find(s->get("tree"), "playersDialog"));
  const std::string field2 = HeadlessRun::tapOn(*s, "input_txt2");
  const std::string okay = HeadlessRun::tapOn(*s, "okay_mc");
  ASSERT_NE(field2, "");
  ASSERT_NE(okay, "");

  // A name typed into the second field, then Okay.
  const std::string clear = "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n";
  auto named = run("players-named", toDialog + field2 + clear + "type Zoë-9 Ñ\nwait 300\nshot typed.png\n" + okay +
                                        "wait 1200\ndump done.json\n");
  auto done = named->dump("done.json");
  ASSERT_TRUE(done);
  EXPECT_FALSE(HeadlessRun::find(done->get("tree"), "playersDialog"));
  EXPECT_EQ(HeadlessRun::probe(*done, "menuStatus"), "inGame");
  std::ifstream stored(named->dir / "data" / "playerNames.json");
  std::stringstream bytes;
  bytes << stored.rdbuf();
  auto file = storage::Json::parse(bytes.str());
  ASSERT_TRUE(file) << bytes.str();
  const Value& names = file->get("state");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(text::toUtf8(names.at(1).asText()), "ZoëÑ") << "only the letters of the set";
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, PlayersRun,
                         ::testing::Combine(::testing::Values("640x1136", "640x960", "480x800"),
                                            ::testing::Values("0", "1")),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
