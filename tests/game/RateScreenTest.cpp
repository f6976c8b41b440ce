// The rate prompt in the game on the stand-in board: the words it comes with, the stored answer
// across a restart and in shapes it cannot use, what a second tap during the fade-out does, and
// the start overlay it stands on.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "game/Fader.h"
#include "game/OverBlur.h"
#include "game/RateScreen.h"
#include "game/results/SubmitButton.h"
#include "game/results/WordDialog.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/device/Services.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingSystemServices.h"

namespace {

using storage::Value;

constexpr const char* kFreeLink = "https://store.example/vexilune-free";
constexpr const char* kFullLink = "https://store.example/vexilune";

class RatePrompt : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    system = std::make_shared<device::RecordingSystemServices>();
    device::Services::setSystem(system);
  }
  void TearDown() override {
    VexiluneMain::fullVersion = false;
    GameFixture::TearDown();
  }
  bool shown() const { return game->rateScreen() != nullptr; }
  // Lays the next word, a new game and the next word of a game in turn: every kind counts.
  void nextWord(int n) { game->replay(n % 2 == 0); }
  // Taps a button of the prompt and waits for the fade-out.
  void tap(SubmitButton& b) {
    b.dispatch("interaction");
    advance(500);
  }
  // Two players from the start: the stored players option, as the settings write it.
  void storeTwoPlayers() {
    storeFile("updatesV7", R"({"state":[true,true,true,true,true,true,true,true,true,true,true]})");
    storeFile("settings-general", R"({"state":["0","1",true,true,"true"]})");
  }
  // The setter types a word into the word dialog that two players get before each word, and taps
  // Okay; the word is laid when the dialog has gone.
  bool wordDialogUp() const { return game->wordDialog->parent() == game.get(); }
  void setWord() {
    ASSERT_TRUE(wordDialogUp());
    app->textInput(u"kiwi");
    advance(WordDialog::kCheckMs);
    ASSERT_FALSE(game->wordDialog->okayButton()->deactivated());
    game->wordDialog->okayButton()->dispatch("interaction");
    advance(500);
  }
  // The words of `words` that came with the prompt, counting the word laid at the start as the
  // first; each prompt is cancelled. Two players set each word through the word dialog.
  std::vector<int> promptedWords(int words) {
    std::vector<int> at;
    for (int w = 1; w <= words; ++w) {
      if (w > 1) nextWord(w);
      if (Vexilune::_is2PlayerGame && (w > 1 || wordDialogUp())) setWord();  // not for a restored word
      if (!shown()) continue;
      at.push_back(w);
      tap(game->rateScreen()->cancelButton());
    }
    return at;
  }
  std::shared_ptr<device::RecordingSystemServices> system;
};

// Two players are asked when the setter's word is laid: the counter grew when the word dialog came
// up, so with their 6th word.
TEST_F(RatePrompt, ComesWithTheSeventhWordThenEverySixthInTheFreeEditionUntilRated) {
  struct Case {
    const char* what;
    bool restored;  // the first word is a saved game
    const char* stored;
    bool fullVersion;
    int words;
    std::vector<int> at;
    bool twoPlayers = false;
  };
  const Case cases[] = {
      {"a new game at the start", false, nullptr, false, 20, {7, 13, 19}},
      {"a restored game counts as the first word", true, nullptr, false, 14, {7, 13}},
      {"rated in an earlier run", false, R"({"state":[true]})", false, 14, {}},
      {"the full edition", false, nullptr, true, 14, {}},
      {"two players from the start", false, nullptr, false, 20, {6, 12, 18}, true},
      {"two players' restored word counts as the first", true, nullptr, false, 14, {6, 12}, true},
      {"two players who rated in an earlier run", false, R"({"state":[true]})", false, 14, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    VexiluneMain::fullVersion = c.fullVersion;
    if (c.stored) storeFile("isRating", c.stored);
    if (c.twoPlayers) storeTwoPlayers();
    start();
    ASSERT_EQ(Vexilune::_is2PlayerGame, c.twoPlayers);
    if (c.restored) {
      if (c.twoPlayers) setWord();
      tapStart();
      game->focusOut();  // saves the word in play
      relaunch();
      ASSERT_EQ(game->rateCounter(), 2) << "the restored word was laid";
    }
    EXPECT_EQ(promptedWords(c.words), c.at);
  }
}

TEST_F(RatePrompt, RateOpensTheStorePageOnceAndHoldsAcrossARestartCancelStoresNothing) {
  RateScreen::storeLinks() = {kFreeLink, kFullLink};
  start();
  for (int w = 2; w <= 7; ++w) nextWord(w);
  ASSERT_TRUE(shown());
  EXPECT_EQ(Vexilune::menuStatus, "rateScreen");
  advance(RateScreen::kFadeInSeconds * 1000 + 20);
  EXPECT_DOUBLE_EQ(game->rateScreen()->alpha(), 1);

  // Cancel, tapped again and then Rate while it fades out: nothing opens, nothing is stored.
  game->rateScreen()->cancelButton().dispatch("interaction");
  advance(100);
  game->rateScreen()->cancelButton().dispatch("interaction");
  game->rateScreen()->rateButton().dispatch("interaction");
  advance(400);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(system->urls().empty());
  EXPECT_FALSE(RateScreen::isRated());
  EXPECT_FALSE(std::filesystem::exists(dataDir / "isRating.json"));

  // Rate, tapped again and then Cancel while it fades out: the page opens once.
  for (int w = 8; w <= 13; ++w) nextWord(w);
  ASSERT_TRUE(shown()) << "asked again at its next due word";
  game->rateScreen()->rateButton().dispatch("interaction");
  EXPECT_TRUE(RateScreen::isRated()) << "at once";
  advance(100);
  game->rateScreen()->rateButton().dispatch("interaction");
  game->rateScreen()->cancelButton().dispatch("interaction");
  advance(400);
  EXPECT_FALSE(shown());
  EXPECT_EQ(system->urls(), std::vector<std::string>{kFreeLink});
  EXPECT_EQ(storedOnDisk("isRating"), Value(Value::Array{Value(true)}));

  relaunch();
  EXPECT_TRUE(RateScreen::isRated());
  EXPECT_TRUE(promptedWords(20).empty());
}

TEST_F(RatePrompt, WithoutAStoreLinkRateStillKeepsTheAnswer) {
  RateScreen::storeLinks() = {"", ""};
  start();
  for (int w = 2; w <= 7; ++w) nextWord(w);
  ASSERT_TRUE(shown());
  tap(game->rateScreen()->rateButton());
  EXPECT_TRUE(system->urls().empty());
  EXPECT_TRUE(RateScreen::isRated());
  EXPECT_EQ(storedOnDisk("isRating"), Value(Value::Array{Value(true)}));
}

// Only an array whose first element is the Boolean true is a rating; a value of another shape is
// kept aside with its file, and Rate writes the answer in its place.
TEST_F(RatePrompt, StoredAnswersOfEveryShape) {
  struct Case {
    const char* stored;
    bool rated;
    int aside;
  };
  const Case cases[] = {
      {R"({"state":[true]})", true, 0},        {R"({"state":[false]})", false, 0},
      {R"({"state":[true,"more"]})", true, 0}, {R"({"state":true})", false, 1},
      {R"({"state":"true"})", false, 1},       {R"({"state":{"0":true}})", false, 1},
      {R"({"state":[]})", false, 1},           {R"({"state":["true"]})", false, 1},
      {R"({"state":[1]})", false, 1},          {R"({"state":[null,true]})", false, 1},
      {R"({"state":[tru)", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    storeFile("isRating", c.stored);
    ::testing::internal::CaptureStderr();
    start();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(RateScreen::isRated(), c.rated);
    EXPECT_EQ(setAsideFiles("isRating"), c.aside) << told;
    if (c.rated) continue;
    game->showRateScreen();
    tap(game->rateScreen()->rateButton());
    EXPECT_TRUE(RateScreen::isRated());
    Value stored = storedOnDisk("isRating");
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored.at(0), Value(true));
  }
}

TEST_F(RatePrompt, StandsOnTheStartOverlayWhichStaysWithTheClockStill) {
  start();
  for (int w = 2; w <= 7; ++w) {
    tapStart();
    nextWord(w);
  }
  ASSERT_TRUE(shown());
  OverBlur* overlay = game->overlay();
  ASSERT_EQ(overlay->parent(), game.get());
  EXPECT_GT(game->getChildIndex(game->rateScreen().get()), game->getChildIndex(overlay));
  EXPECT_GT(game->getChildIndex(game->fader().get()), game->getChildIndex(overlay)) << "the cover lies between";
  EXPECT_DOUBLE_EQ(game->fader()->alpha(), 0.7);
  EXPECT_DOUBLE_EQ(game->rateScreen()->scaleX(), RateScreen::kScale);
  Rect b = game->rateScreen()->getBounds(game.get());
  EXPECT_NEAR(b.x + b.width / 2, game->width() / 2, 1);
  EXPECT_NEAR(b.y + b.height / 2, game->height() / 2, 1);

  double clock = game->myTools().timer()->time();
  tap(game->rateScreen()->cancelButton());
  EXPECT_FALSE(shown());
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  EXPECT_FALSE(game->fader()->visible()) << "nothing covers the overlay's button";
  EXPECT_EQ(overlay->parent(), game.get());
  advance(3000);
  EXPECT_EQ(game->myTools().timer()->time(), clock) << "the word's clock waits for its start";
  tapStart();
  advance(2000);
  EXPECT_GT(game->myTools().timer()->time(), clock);
}

}  // namespace
