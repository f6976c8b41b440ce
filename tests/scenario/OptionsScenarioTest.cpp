// Every option changed as a player does it, in the headless binary, and found in force after a
// new start on the same data folder: the menu button opens the context menu, its settings entry
// the screen; difficulty, theme and interface language are tapped in their list dialogs, the audio
// sliders are dragged, and the word list is chosen in its steps (the language list dragged until
// Finnish shows, then a category). On both themes and in every screen family, with shots of each
// word-list step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "runtime/text/Text.h"
#include "tests/support/HeadlessRun.h"

namespace {

using storage::Value;

std::string centre(const Value& b) {
  return std::to_string(static_cast<int>(b.at(0).asNumber() + b.at(2).asNumber() / 2)) + " " +
         std::to_string(static_cast<int>(b.at(1).asNumber() + b.at(3).asNumber() / 2));
}

// Every node (depth first) of a class under `node`.
void ofClass(const Value& node, const std::string& cls, std::vector<const Value*>& out) {
  if (text::toUtf8(node.get("class").asText()) == cls) out.push_back(&node);
  for (const auto& c : node.get("children").asArray()) ofClass(c, cls, out);
}
std::vector<const Value*> ofClass(const Value& node, const std::string& cls) {
  std::vector<const Value*> out;
  ofClass(node, cls, out);
  return out;
}

// A player's session built up step by step: each step runs the whole script so far from a fresh
// data folder and reads the screen at its end, so the next step can aim at what is shown.
class Session {
 public:
  Session(HeadlessRun& run, std::string size, std::string theme)
      : run_(run), size_(std::move(size)), theme_(std::move(theme)) {}

  // Adds `more` (and, for the last full run only, `shots`) and reads the screen after it.
  Value step(const std::string& more, const std::string& shots = "") {
    script_ += more;
    shots_ += more + shots;
    return replay(script_, "now.json");
  }
  // "tap" at the middle of a named node, then a wait for what it opens.
  static std::string tap(const Value& dump, const std::string& name) {
    const Value* n = HeadlessRun::find(dump.get("tree"), name);
    EXPECT_TRUE(n) << name;
    return n ? "tap " + centre(n->get("bounds")) + " 100\nwait 1200\n" : "";
  }
  // The whole session once more with its shots, then a new start on the data it left.
  Value finish() {
    replay(shots_, "left.json");
    if (run_.run("wait 3500\ndump again.json\n", size_, {"--seed", "5"}) != 0) ADD_FAILURE() << run_.output;
    auto d = run_.dump("again.json");
    return d ? *d : Value();
  }

 private:
  Value replay(const std::string& script, const std::string& dumpName) {
    std::filesystem::remove_all(run_.dir / "data");
    run_.storeOptions(theme_);
    std::ofstream(run_.dir / "data" / "puzzleLanguage.json") << R"({"state":["en"]})";
    std::filesystem::remove(run_.dir / dumpName);
    if (run_.run(script + "dump " + dumpName + "\n", size_, {"--seed", "5"}) != 0) ADD_FAILURE() << run_.output;
    auto d = run_.dump(dumpName);
    return d ? *d : Value();
  }

  HeadlessRun& run_;
  std::string size_, theme_, script_, shots_;
};

class OptionsRun : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(OptionsRun, EveryOptionChangedByTapAndDragHoldsAfterANewStart) {
  const auto& [size, theme] = GetParam();
  const std::string tag = size + "-" + (theme == "1" ? "paper" : "chalk");
  HeadlessRun run("options-" + tag);
  Session s(run, size, theme);

  Value d = s.step("wait 3500\n");
  auto big = ofClass(*HeadlessRun::find(d.get("tree"), "overlay"), "MainMenuButton");
  ASSERT_FALSE(big.empty());
  d = s.step("tap " + centre(big.front()->get("bounds")) + "\nwait 400\n");
  d = s.step(Session::tap(d, "menu"));
  ASSERT_EQ(HeadlessRun::probe(d, "menuStatus"), "mainContext");
  const Value screen = s.step(Session::tap(d, "settings_mc"));
  ASSERT_EQ(HeadlessRun::probe(screen, "menuStatus"), "settingsScreen");

  d = s.step(Session::tap(screen, "level_mc"));
  d = s.step(Session::tap(d, "row:Hard"));
  EXPECT_EQ(HeadlessRun::probe(d, "difficulty"), "2");

  const std::string otherTheme = theme == "1" ? "Chalkboard" : "Paper";
  d = s.step(Session::tap(screen, "themes_mc"));
  d = s.step(Session::tap(d, "row:" + otherTheme));
  EXPECT_EQ(HeadlessRun::probe(d, "theme"), theme == "1" ? "0" : "1");

  // The sliders: music all the way up, the effects down to a quarter of the way.
  d = s.step(Session::tap(screen, "audio_mc"));
  const Value* audio = HeadlessRun::find(d.get("tree"), "audioDialog");
  ASSERT_TRUE(audio);
  auto sliders = ofClass(*audio, "VolumeControl");
  ASSERT_EQ(sliders.size(), 2u);
  std::string drags;
  const double to[] = {1.0, 0.25};
  for (int i = 0; i < 2; ++i) {
    const Value& track = sliders[i]->get("children").at(0).get("bounds");
    const Value& knob = sliders[i]->get("children").at(1).get("bounds");
    const int y = static_cast<int>(knob.at(1).asNumber() + knob.at(3).asNumber() / 2);
    drags += "drag " + std::to_string(static_cast<int>(knob.at(0).asNumber() + knob.at(2).asNumber() / 2)) + " " +
             std::to_string(y) + " " +
             std::to_string(static_cast<int>(track.at(0).asNumber() + track.at(2).asNumber() * to[i])) + " " +
             std::to_string(y) + " 400\nwait 100\n";
  }
  auto close = ofClass(*audio, "BackButton");
  ASSERT_FALSE(close.empty());
  d = s.step(drags + "tap " + centre(close.front()->get("bounds")) + "\nwait 1200\n");
  EXPECT_EQ(HeadlessRun::probe(d, "volumes"), "25 100");

  // The word list: the language list dragged up until Finnish shows, Finnish, then a category.
  d = s.step(Session::tap(screen, "wordList_mc"), "shot wordlist-languages.png\n");
  EXPECT_EQ(HeadlessRun::probe(d, "menuStatus"), "langSelection");
  auto lists = ofClass(d.get("tree"), "ScrollBox");
  ASSERT_EQ(lists.size(), 1u);
  const Value& box = lists.front()->get("bounds");
  const int x = static_cast<int>(box.at(0).asNumber() + box.at(2).asNumber() / 2);
  auto at = [&](double f) { return std::to_string(static_cast<int>(box.at(1).asNumber() + box.at(3).asNumber() * f)); };
  d = s.step(
      "drag " + std::to_string(x) + " " + at(0.8) + " " + std::to_string(x) + " " + at(0.2) + " 500\nwait 1500\n",
      "shot wordlist-languages-scrolled.png\n");
  d = s.step(Session::tap(d, "row:Suomi"), "shot wordlist-categories.png\n");
  EXPECT_EQ(HeadlessRun::probe(d, "menuStatus"), "vocabSelection");
  EXPECT_EQ(HeadlessRun::probe(d, "wordList"), "fi");
  d = s.step(Session::tap(d, "row:Ruoka"));
  EXPECT_EQ(HeadlessRun::probe(d, "vocabulary"), "Ruoka");
  EXPECT_EQ(HeadlessRun::probe(d, "menuStatus"), "settingsScreen");

  // The interface language last, so every dialog before spoke English.
  d = s.step(Session::tap(screen, "language_mc"));
  d = s.step(Session::tap(d, "row:Deutsch"), "shot settings-german.png\n");
  EXPECT_EQ(HeadlessRun::probe(d, "interfaceLanguage"), "de");
  d = s.step(Session::tap(screen, "back_mc"));
  EXPECT_EQ(HeadlessRun::probe(d, "menuStatus"), "mainScreen");

  const Value again = s.finish();
  const std::pair<const char*, std::string> expected[] = {
      {"difficulty", "2"},         {"theme", theme == "1" ? "0" : "1"},
      {"interfaceLanguage", "de"}, {"volumes", "25 100"},
      {"wordList", "fi"},          {"vocabulary", "Ruoka"}};
  for (const auto& [probe, value] : expected) EXPECT_EQ(HeadlessRun::probe(again, probe), value) << probe;
  for (const char* shot :
       {"wordlist-languages.png", "wordlist-languages-scrolled.png", "wordlist-categories.png", "settings-german.png"})
    EXPECT_TRUE(std::filesystem::exists(run.dir / shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndThemes, OptionsRun,
                         ::testing::Values(std::tuple{"640x1136", "0"}, std::tuple{"640x1136", "1"},
                                           std::tuple{"640x960", "1"}, std::tuple{"640x1066", "0"}),
                         [](const auto& info) {
                           return "size" + std::get<0>(info.param) + "theme" + std::get<1>(info.param);
                         });

}  // namespace
