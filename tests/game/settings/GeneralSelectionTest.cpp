// The list dialog on a stage of its own, driven by pointer events on the virtual clock: single
// and multiple choice, the bottom and back buttons, indices and flags outside the labels, one
// event per dialog however many closes overlap, the shared row pool across dialogs, the window
// height in each screen family, and screenshots over both boards in every family. The texts the
// settings give it: ListDialogTextsTest.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioDialog.h"
#include "common/ui/radiobutton/EasyButton.h"
#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/results/TimeOverPlayAgain.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/SettingsText.h"
#include "game/settings/selectionwindow2_112.h"
#include "game/settings/sett_wordlist_pressed_138.h"
#include "highscore/ScrollBox.h"
#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/storage/Storage.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/BoardFamilies.h"
#include "tests/support/TestDir.h"

namespace {

// The word-list languages as the settings list them: the eight fixed names among them.
const std::vector<Text> kLanguages = {u"Deutsch", u"English", u"Español",    u"Italiano", u"Français",
                                      u"Latina",  u"Türkçe",  u"Nederlands", u"Čeština",  u"Suomi",
                                      u"Polski",  u"Català",  u"Cymraeg",    u"Português"};

std::vector<Text> labels(int n) {
  std::vector<Text> out;
  for (int i = 0; i < n; ++i) out.push_back(kLanguages[static_cast<std::size_t>(i) % kLanguages.size()]);
  return out;
}

class GeneralSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    media::AudioEngine::install(std::make_unique<media::SilentAudioEngine>());
    storage::Storage::resetForTests();
    storage::Storage::setDataDir(uniqueTestDir("vexilune-listdlg"));
    AudioDialog::resetForTests();
    GeneralSelection::releasePool();
    Vexilune::menuStatus = "settingsScreen";
    events.clear();
    faderEnds = 0;
  }
  void TearDown() override {
    for (auto& d : dialogs) d->dispose();
    dialogs.clear();
    GeneralSelection::releasePool();
    app.reset();
    media::AudioEngine::install(nullptr);
    ArtLibrary::instance().setDir("");
    storage::Storage::resetForTests();
    Scheduler::instance().reset();
  }
  SelectionHost host(double designHeight) {
    return SelectionHost{designHeight, [this] { ++faderEnds; }};
  }
  // A stage of the family's shape with the design size scaled onto it, as the controller does.
  void stageFor(int designHeight, int w = 640, int h = 0) {
    app = std::make_unique<Application>(w, h ? h : designHeight);
    root = make<Sprite>();
    root->setScaleX(w / 640.0);
    root->setScaleY((h ? h : designHeight) / double(designHeight));
    app->stage().addChild(root);
    design = designHeight;
  }
  // Builds a dialog as the settings do, centred with its height, and shows it (fade-in done).
  std::shared_ptr<GeneralSelection> open(std::vector<Text> l, int active, bool multi = false,
                                         std::shared_ptr<std::vector<bool>> flags = nullptr, bool okay = true) {
    if (!app) stageFor(960);
    auto d = make<GeneralSelection>(host(design), "langSelection", std::move(l), active, Text(u"Word list"), multi,
                                    std::move(flags), Text(u"Done"), Text(u"<"), Text(u">"), okay);
    d->setPosition(320, (design - d->height2()) / 2);
    std::string tag = "#" + std::to_string(dialogs.size());
    d->on("done", [this, tag](Event&) { events.push_back("done" + tag); });
    d->on("none", [this, tag](Event&) { events.push_back("none" + tag); });
    root->addChild(d);
    dialogs.push_back(d);
    advance(600);
    return d;
  }
  void advance(double ms) { Scheduler::instance().advance(ms); }
  Point centreOf(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tapAt(Point p) {
    app->pointerDown(p.x, p.y);
    advance(100);
    app->pointerUp(p.x, p.y);
  }
  // Taps the row showing record i (in view).
  void tapRow(const GeneralSelection& d, int i) {
    const ScrollBox& list = *d.list();
    double r = GeneralSelection::rowHeight();
    tapAt(list.localToGlobal({list.width() / 2, i * r + r / 2 - list.getScroll()}));
  }
  void tapBottom(const GeneralSelection& d) { tapAt(centreOf(*d.bottomButton())); }
  void tapBack(const GeneralSelection& d) { tapAt(centreOf(*d.backButton())); }
  std::vector<bool> marks(const GeneralSelection& d) {
    std::vector<bool> out;
    for (const auto& r : d.pages.front()) out.push_back(r.marked);
    return out;
  }

  std::unique_ptr<Application> app;
  std::shared_ptr<Sprite> root;
  int design = 960;
  std::vector<std::shared_ptr<GeneralSelection>> dialogs;
  std::vector<std::string> events;
  int faderEnds = 0;
};

TEST_F(GeneralSelectionTest, SingleChoiceEndsByRowBottomOrBack) {
  enum class Act { Row, Bottom, Back };
  struct Case {
    const char* name;
    int active;
    Act act;
    int row;
    const char* event;
    int index;
    const char* status;  // menuStatus after the close
    std::vector<bool> marked;
    int faderEnds;
  };
  const std::vector<Case> cases = {
      {"row tap", 0, Act::Row, 2, "done#0", 2, "langSelection", {false, false, true, false}, 0},
      {"row tap on the marked row", 2, Act::Row, 2, "done#0", 2, "langSelection", {false, false, true, false}, 0},
      {"bottom keeps the given index",
       1,
       Act::Bottom,
       -1,
       "done#0",
       1,
       "settingsScreen",
       {false, true, false, false},
       0},
      {"back", 1, Act::Back, -1, "none#0", 1, "settingsScreen", {false, true, false, false}, 1},
      {"none marked", -1, Act::Bottom, -1, "done#0", -1, "settingsScreen", {false, false, false, false}, 0},
      {"marked past the end", 4, Act::Bottom, -1, "done#0", -1, "settingsScreen", {false, false, false, false}, 0},
      {"marked far past the end", 1 << 30, Act::Row, 3, "done#0", 3, "langSelection", {false, false, false, true}, 0},
      {"marked below -1", -7, Act::Back, -1, "none#0", -1, "settingsScreen", {false, false, false, false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto d = open(labels(4), c.active);
    EXPECT_EQ(Vexilune::menuStatus, "langSelection");
    EXPECT_DOUBLE_EQ(d->alpha(), 1);
    if (c.act == Act::Row) tapRow(*d, c.row);
    if (c.act == Act::Bottom) tapBottom(*d);
    if (c.act == Act::Back) tapBack(*d);
    EXPECT_TRUE(events.empty()) << "sent before the fade ended";
    advance(350);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(d->parent(), root.get());
    advance(100);
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(d->statusIndex(), c.index);
    EXPECT_EQ(Vexilune::menuStatus, c.status);
    EXPECT_EQ(marks(*d), c.marked);
    EXPECT_EQ(faderEnds, c.faderEnds);
    EXPECT_TRUE(d->statusMulti().size() <= 1);
  }
}

TEST_F(GeneralSelectionTest, MultipleChoiceTogglesRowsAndTheCallersFlags) {
  struct Case {
    const char* name;
    std::shared_ptr<std::vector<bool>> flags;  // null: none given
    std::vector<int> taps;
    std::vector<bool> after;
    std::vector<Text> listed;
  };
  auto flags = [](std::vector<bool> v) { return std::make_shared<std::vector<bool>>(std::move(v)); };
  const std::vector<Case> cases = {
      {"toggles both ways",
       flags({true, false, true, false}),
       {0, 1},
       {false, true, true, false},
       {u"English", u"Español"}},
      {"short flags read as false", flags({true}), {3}, {true, false, false, true}, {u"Deutsch", u"Italiano"}},
      {"no flags", nullptr, {2, 2, 1}, {false, true, false, false}, {u"English"}},
      {"all off", flags({false, false, false, false}), {}, {false, false, false, false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto d = open(labels(4), -1, true, c.flags);
    for (int row : c.taps) {
      tapRow(*d, row);
      advance(500);
    }
    EXPECT_TRUE(events.empty()) << "a tap closed the dialog";
    EXPECT_DOUBLE_EQ(d->alpha(), 1);
    EXPECT_EQ(marks(*d), c.after);
    if (c.flags) {
      EXPECT_EQ(*c.flags, c.after);
    }
    // What the rows on screen show follows the records.
    for (const auto& row : GeneralSelection::rowPool())
      if (row->myNo >= 0 && row->myNo < 4) {
        EXPECT_EQ(row->choic->isOn(), c.after[static_cast<std::size_t>(row->myNo)]) << row->myNo;
      }
    tapBottom(*d);
    advance(500);
    EXPECT_EQ(events, std::vector<std::string>{"done#0"});
    EXPECT_EQ(d->statusMulti(), c.listed);
    EXPECT_EQ(d->statusIndex(), -1);
    EXPECT_EQ(Vexilune::menuStatus, "settingsScreen");
  }
}

// Closes that overlap: each stops the fade before it, and only the last sends its event, once.
TEST_F(GeneralSelectionTest, OneEventPerDialogWhateverCloses) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "row", "bottom", "back"
    const char* event;
    const char* status;
    int faderEnds;
  };
  const std::vector<Case> cases = {
      {"bottom then back", {"bottom", "back"}, "none#0", "settingsScreen", 1},
      {"back then bottom", {"back", "bottom"}, "done#0", "settingsScreen", 0},
      {"row then bottom", {"row", "bottom"}, "done#0", "settingsScreen", 0},
      {"bottom then row", {"bottom", "row"}, "done#0", "langSelection", 0},
      {"two row taps", {"row", "row"}, "done#0", "langSelection", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto d = open(labels(5), 0);
    for (const std::string& s : c.steps) {
      if (s == "row") tapRow(*d, 1);
      if (s == "bottom") tapBottom(*d);
      if (s == "back") tapBack(*d);
      advance(200);  // the fade runs on
      EXPECT_TRUE(events.empty());
    }
    advance(5000);
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    EXPECT_EQ(Vexilune::menuStatus, c.status);
    EXPECT_EQ(faderEnds, c.faderEnds);
    EXPECT_TRUE(d->finished());
    // A close asked of a dialog that has sent its event does nothing.
    d->close();
    advance(1000);
    EXPECT_EQ(events.size(), 1u);
  }
}

// A dialog disposed while it fades out sends nothing, and no pooled row points at it any more.
TEST_F(GeneralSelectionTest, DisposedWhileClosingStaysQuiet) {
  auto d = open(labels(3), 0);
  tapBottom(*d);
  advance(200);
  d->dispose();
  advance(2000);
  EXPECT_TRUE(events.empty());
  for (const auto& row : GeneralSelection::rowPool()) EXPECT_FALSE(row->mother.lock());
}

TEST_F(GeneralSelectionTest, ALaterDialogTakesThePoolAndTheEarlierOneStaysQuiet) {
  auto first = open(labels(3), 0);
  const std::size_t poolSize = GeneralSelection::rowPool().size();
  tapBack(*first);
  advance(500);
  ASSERT_EQ(events, std::vector<std::string>{"none#0"});
  auto second = open(labels(6), 1);
  EXPECT_EQ(GeneralSelection::rowPool().size(), poolSize) << "the pool is made once";
  EXPECT_EQ(GeneralSelection::scrollBox(), second->list());
  tapRow(*second, 4);
  advance(500);
  EXPECT_EQ(events, (std::vector<std::string>{"none#0", "done#1"}));
  EXPECT_EQ(second->statusIndex(), 4);
  EXPECT_EQ(first->statusIndex(), 0);
  EXPECT_EQ(marks(*first), (std::vector<bool>{true, false, false}));
  // Rows past the last label show nothing; the others show their record.
  int shown = 0;
  for (const auto& row : GeneralSelection::rowPool()) {
    if (row->myNo >= 6 || row->myNo < 0) {
      EXPECT_DOUBLE_EQ(row->alpha(), 0) << row->myNo;
    } else {
      EXPECT_DOUBLE_EQ(row->alpha(), 1) << row->myNo;
      ++shown;
    }
  }
  EXPECT_EQ(shown, 6);
}

TEST_F(GeneralSelectionTest, WindowHeightPerFamily) {
  struct Case {
    int design;
    int rows;
    bool okay;
    double height;  // < 0: from the row height r as 171 + rows × r − 5 (112 + rows × r − 3 without)
  };
  const std::vector<Case> cases = {
      {960, 2, true, -1},          {960, 40, true, 695}, {960, 2, false, -1},   {1066, 40, true, 776.53846},
      {1136, 40, true, 830.38462}, {1136, 8, true, -1},  {960, 40, false, 697}, {1066, 0, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.design) + " " + std::to_string(c.rows) + (c.okay ? " okay" : ""));
    TearDown();
    SetUp();
    stageFor(c.design);
    auto d = open(labels(c.rows), 0, false, nullptr, c.okay);
    const double r = GeneralSelection::rowHeight();
    ASSERT_GT(r, 0);
    EXPECT_EQ(GeneralSelection::rowPool().size(), static_cast<std::size_t>(2 * std::floor(c.design / r + 0.5)));
    const double want = c.height >= 0 ? c.height : (c.okay ? 171 + c.rows * r - 5 : 112 + c.rows * r - 3);
    EXPECT_NEAR(d->height(), want, 1e-4);
    EXPECT_NEAR(d->height2(), want * 1.3, 1e-3);
    EXPECT_EQ(d->bottomButton() != nullptr, c.okay);
    if (c.okay) {
      EXPECT_NEAR(d->bottomButton()->y(), want - 79, 1e-4);
    }
    // The window on screen fits the design height with its margin, and the list fits the window.
    EXPECT_LE(d->height2(), c.design - 50 + 1e-6);
    EXPECT_LE(d->listTop() + d->list()->height(), d->height());
    // A list longer than its area scrolls; a short one does not.
    EXPECT_EQ(d->list()->getMaxScroll() > 0, c.rows * r > d->list()->height());
  }
}

// The window keeps its ends and stretches its middle; the artwork classes are made for their names.
TEST_F(GeneralSelectionTest, ArtworkClasses) {
  selectionwindow2_112::registerArt();
  sett_wordlist_pressed_138::registerArt();
  auto window = std::dynamic_pointer_cast<selectionwindow2_112>(ArtLibrary::instance().make("selectionwindow2_112"));
  ASSERT_TRUE(window);
  for (double h : {695.0, 278.0, 400.0}) {
    window->fitHeight(h);
    EXPECT_NEAR(window->getBounds(window.get()).bottom(), h, 0.5) << h;
    EXPECT_NEAR(window->getChildByName("top_mc")->scaleY(), 1, 1e-9);
    EXPECT_NEAR(window->getChildByName("bot_mc")->scaleY(), 1, 1e-9);
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<sett_wordlist_pressed_138>(
      ArtLibrary::instance().makeClass("sett_wordlist_pressed_138")));
}

// The dialog over each board, in each screen family, as the settings show it: the board, a black
// cover at 0.8 and the dialog centred with its height: the 14 languages (scrolling) in the short
// and tall families, three rows in the middle one; the second row is pressed in the paper shots.
TEST_F(GeneralSelectionTest, ScreenshotsOverBothBoards) {
  const std::filesystem::path shots = shotsDir();
  for (const BoardFamily& f : kBoardFamilies) {
    for (bool paper : {false, true}) {
      SCOPED_TRACE(f.height);
      TearDown();
      SetUp();
      stageFor(f.height, f.stageW, f.stageH);
      root->addChild(ArtLibrary::instance().make(paper ? f.paper : f.chalk));
      auto fader = make<Fader>(640, f.height);
      root->addChild(fader);
      fader->showAt(0.8);
      // The middle family shows a short list, whose window fits its three rows.
      auto d = f.height == 1066 ? open({u"Easy", u"Normal", u"Hard"}, 1) : open(kLanguages, 8);
      if (paper) {
        const ScrollBox& list = *d->list();
        Point p = list.localToGlobal({list.width() / 2, GeneralSelection::rowHeight() * 1.5});
        app->pointerDown(p.x, p.y);
        advance(100);
      }
      const std::string name =
          std::string("list-dialog-") + (paper ? "paper-" : "chalk-") + std::to_string(f.height) + ".png";
      EXPECT_TRUE(app->writePng((shots / name).string()));
      if (paper) app->pointerUp(0, 0);
    }
  }
}

}  // namespace
