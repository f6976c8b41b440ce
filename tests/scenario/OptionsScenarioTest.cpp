// Every option changed as a player does it, in the headless binary, and found in force after a
// new start on the same data folder: the menu button opens the context menu, its settings entry
// the screen; difficulty, theme and interface language are tapped in their list dialogs, the audio
// sliders are dragged, and the word list is chosen in its steps (the language list dragged until
// Finnish shows, then a category). On both themes and in every screen family, with shots of each
// word-list step. The script aims at what is shown by name (`tapon`, `dragon`), so one run does it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "tests/support/HeadlessRun.h"

namespace {

class OptionsRun : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(OptionsRun, EveryOptionChangedByTapAndDragHoldsAfterANewStart) {
  const auto& [size, theme] = GetParam();
  HeadlessRun run("options-" + size + "-" + (theme == "1" ? "paper" : "chalk"));
  run.storeOptions(theme);
  std::ofstream(run.dir / "data" / "puzzleLanguage.json") << R"({"state":["en"]})";
  const std::string otherTheme = theme == "1" ? "Chalkboard" : "Paper";
  auto tap = [](const std::string& path) { return "tapon " + path + "\nwait 1200\n"; };
  const std::string script =
      "wait 3500\n" + tap("overlay/MainMenuButton") + tap("menu") + tap("settings_mc") + "dump screen.json\n" +
      tap("level_mc") + tap("row:Hard") + tap("themes_mc") + "dump theme.json\n" + tap("row:" + otherTheme) +
      tap("audio_mc") +
      // The sliders: music all the way up, the effects all the way down.
      "dragon 700 0 400 audioDialog/VolumeControl#1/Clip#2\nwait 100\n"
      "dragon -700 0 400 audioDialog/VolumeControl#2/Clip#2\nwait 100\n" +
      tap("audioDialog/BackButton") +
      // The word list: the language list dragged up until Finnish shows, Finnish, then a category.
      tap("wordList_mc") + "shot wordlist-languages.png\ndump languages.json\n" +
      "dragon 0 -420 500 ScrollBox\nwait 1500\nshot wordlist-languages-scrolled.png\n" + tap("row:Suomi") +
      "shot wordlist-categories.png\ndump categories.json\n" + tap("row:Ruoka") + "dump chosen.json\n" +
      // The interface language last, so every dialog before spoke English; then back to the game.
      tap("language_mc") + tap("row:Deutsch") + "shot settings-german.png\n" + tap("back_mc") + "dump left.json\n";
  ASSERT_EQ(run.run(script, size, {"--seed", "5"}), 0) << run.output;

  auto probe = [&](const std::string& dump, const std::string& key) {
    auto d = run.dump(dump);
    return d ? HeadlessRun::probe(*d, key) : "(no " + dump + ")";
  };
  EXPECT_EQ(probe("screen.json", "menuStatus"), "settingsScreen");
  EXPECT_EQ(probe("theme.json", "menuStatus"), "themeSelection");
  EXPECT_EQ(probe("theme.json", "difficulty"), "2");
  EXPECT_EQ(probe("languages.json", "menuStatus"), "langSelection");
  EXPECT_EQ(probe("languages.json", "volumes"), "0 100");
  EXPECT_EQ(probe("categories.json", "menuStatus"), "vocabSelection");
  EXPECT_EQ(probe("categories.json", "wordList"), "fi");
  EXPECT_EQ(probe("chosen.json", "menuStatus"), "settingsScreen");
  EXPECT_EQ(probe("chosen.json", "vocabulary"), "Ruoka");
  EXPECT_EQ(probe("left.json", "menuStatus"), "mainScreen");
  for (const char* shot :
       {"wordlist-languages.png", "wordlist-languages-scrolled.png", "wordlist-categories.png", "settings-german.png"})
    EXPECT_TRUE(std::filesystem::exists(run.dir / shot)) << shot;

  // A new start on the same data.
  ASSERT_EQ(run.run("wait 3500\ndump again.json\n", size, {"--seed", "5"}), 0) << run.output;
  const std::pair<const char*, std::string> expected[] = {
      {"difficulty", "2"},         {"theme", theme == "1" ? "0" : "1"},
      {"interfaceLanguage", "de"}, {"volumes", "0 100"},
      {"wordList", "fi"},          {"vocabulary", "Ruoka"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(probe("again.json", key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, OptionsRun,
                         ::testing::Values(std::tuple{"640x1136", "0"}, std::tuple{"640x1136", "1"},
                                           std::tuple{"640x960", "1"}, std::tuple{"640x1066", "0"}),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
