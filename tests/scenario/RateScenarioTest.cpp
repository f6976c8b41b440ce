// The rate prompt in the headless binary, on both themes (the paper one in Italian) and all three
// screen families: a one-player game whose new games come from the context menu shows no prompt
// up to the 6th word and the prompt with the 7th (a shot of it over the start overlay); after Rate
// the overlay is in front again, the answer is stored, and the 13th word comes without a prompt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "runtime/storage/Json.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ThemedRun.h"

namespace {

using storage::Value;

class RateRun : public ThemedRun {
 protected:
  void prepare(HeadlessRun& r, const std::string& theme) override {
    if (theme == "1") std::ofstream(r.dir / "data" / "puzzleLanguage.json") << R"({"state":["it"]})";
  }
};

bool has(const Value& dump, const std::string& name) { return HeadlessRun::find(dump.get("tree"), name) != nullptr; }

TEST_P(RateRun, ComesWithTheSeventhWordAndNotAgainAfterRate) {
  // Where the start overlay's button, the menu button and the menu's new-game entry are.
  auto look = run("rate-look", "wait 3500\ndump start.json\n");
  auto start = look->dump("start.json");
  ASSERT_TRUE(start);
  const Value* overlay = HeadlessRun::find(start->get("tree"), "overlay");
  ASSERT_TRUE(overlay);
  const Value* big = HeadlessRun::ofClass(*overlay, "MainMenuButton");
  ASSERT_TRUE(big);
  const std::string tapStart = HeadlessRun::tapAt(*big) + "wait 400\n";
  const std::string openMenu = HeadlessRun::tapOn(*start, "menu") + "wait 400\n";
  ASSERT_NE(openMenu, "wait 400\n");
  auto menu = run("rate-menu", "wait 3500\n" + tapStart + openMenu + "dump menu.json\n");
  auto menuDump = menu->dump("menu.json");
  ASSERT_TRUE(menuDump);
  const std::string newGame = HeadlessRun::tapOn(*menuDump, "newGamenew_mc") + "wait 500\n";
  ASSERT_NE(newGame, "wait 500\n");
  // Starts the word in front, then lays `n` more, each a new game from the menu.
  auto words = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += tapStart + openMenu + newGame;
    return s;
  };

  // Word 6: no prompt. Word 7: the prompt over the start overlay.
  const std::string toPrompt = "wait 3500\n" + words(5) + "dump word6.json\n" + words(1) + "wait 700\n";
  auto prompted = run("rate-prompt", toPrompt + "shot rate.png\ndump word7.json\n");
  auto word6 = prompted->dump("word6.json"), word7 = prompted->dump("word7.json");
  ASSERT_TRUE(word6 && word7);
  EXPECT_FALSE(has(*word6, "rateScreen"));
  EXPECT_EQ(HeadlessRun::probe(*word6, "menuStatus"), "overblur");
  ASSERT_TRUE(has(*word7, "rateScreen"));
  EXPECT_EQ(HeadlessRun::probe(*word7, "menuStatus"), "rateScreen");
  EXPECT_TRUE(has(*word7, "overlay"));
  EXPECT_EQ(HeadlessRun::probe(*word7, "rated"), "false");
  const std::string rate = HeadlessRun::tapOn(*word7, "save_mc");
  ASSERT_NE(rate, "");

  // Rate: the overlay stays in front; the 13th word comes without the prompt.
  auto rated = run("rate-rated", toPrompt + rate + "wait 600\ndump rated.json\nshot rated.png\n" + words(6) +
                                     "wait 700\ndump word13.json\n");
  auto after = rated->dump("rated.json"), word13 = rated->dump("word13.json");
  ASSERT_TRUE(after && word13);
  EXPECT_FALSE(has(*after, "rateScreen"));
  EXPECT_TRUE(has(*after, "overlay"));
  EXPECT_EQ(HeadlessRun::probe(*after, "menuStatus"), "mainScreen");
  EXPECT_EQ(HeadlessRun::probe(*after, "rated"), "true");
  std::ifstream stored(rated->dir / "data" / "isRating.json");
  std::stringstream bytes;
  bytes << stored.rdbuf();
  auto file = storage::Json::parse(bytes.str());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->get("state"), Value(Value::Array{Value(true)}));
  EXPECT_FALSE(has(*word13, "rateScreen"));
  EXPECT_EQ(HeadlessRun::probe(*word13, "menuStatus"), "overblur") << "the 13th word's start overlay";
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, RateRun,
                         ::testing::Combine(::testing::Values("640x1136", "640x960", "480x800"),
                                            ::testing::Values("0", "1")),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
