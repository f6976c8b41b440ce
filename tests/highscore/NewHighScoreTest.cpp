// The high-score screen over the game: how it opens and leaves, its tabs and paging, online
// lists arriving, the own entry's banner, and what its rows show of odd records.
#include "highscore/NewHighScore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/SmaatoProvider.h"
#include "game/BackButton.h"
#include "game/MainContextMenu.h"
#include "game/Settings.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "highscore/HiscoreElement.h"
#include "highscore/HiscoreElementMarked.h"
#include "highscore/NewButton.h"
#include "highscore/RegHighScore.h"
#include "highscore/ScoreServerClient.h"
#include "highscore/ScrollBox.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/TextField.h"
#include "runtime/net/HttpService.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FakeHttpTransport.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScoreServerDouble.h"

namespace {

using storage::Value;
using Entry = MainContextMenu::Entry;

// Runs each test in a freshly started game on Normal, difficulty "1". The helpers open and leave
// the screen by the events its buttons react to, and read rows back from the list as drawn.
class NewHighScoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start();
    Settings::difficulty = "1";
  }
  void TearDown() override {
    Settings::difficulty = "1";
    GameFixture::TearDown();
    // After the game: its clients held the service.
    net::HttpService::install(nullptr);
    // These statics outlive the game. Without the reset, a later test would start with the server
    // settings and the country of this one.
    RegHighScore::serverConfig() = ScoreServerConfig::fromBuild();
    SmaatoProvider::countryCode = u"non";
  }
  // The game again, talking to `server` over a fake transport.
  void startWithServer(ScoreServerDouble& server, const ScoreServerConfig& config) {
    // A raw pointer because the responder is set on it first; the HttpService below takes
    // ownership.
    auto* fake = new FakeHttpTransport;
    // The responder holds the double by reference, so the double must live as long as requests may
    // still arrive.
    fake->setResponder([&server](const net::HttpRequest& r) -> std::optional<net::HttpResult> {
      auto reply = server.handle(r.url.substr(r.url.find('/', 8)));
      return FakeHttpTransport::reply(reply.body, reply.status);
    });
    // The order matters: the old game goes before its service is replaced, and both the service
    // and the config are in place before the new game starts and uses them.
    game.reset();
    net::HttpService::install(std::make_unique<net::HttpService>(std::unique_ptr<FakeHttpTransport>(fake)));
    RegHighScore::serverConfig() = config;
    relaunch();
  }
  // More than a getter: the first call in a game builds the screen, and its client then starts
  // sending requests.
  NewHighScore& screen() { return game->highScore(); }
  bool shown() { return screen().parent() == game.get(); }
  void openFromMenu() {
    game->menuRow->menu()->dispatch("interaction");
    advance(300);
    game->contextMenu().button(Entry::HighScore).dispatch("interaction");
    advance(500);
  }
  void leave() {
    screen().backButt->dispatch("interaction");
    advance(200);
  }
  // The columns are name, score, an unused-looking 0 kept as a placeholder here, time and country.
  // Scores fall with i, so the row at index i takes place i + 1, and the countries alternate
  // between upper and lower case.
  static ScoreStore::List onlineRows(int n) {
    ScoreStore::List rows;
    for (int i = 0; i < n; ++i)
      rows.push_back(Value::Array{u"Net" + text::fromUtf8(std::to_string(i)), text::fromUtf8(std::to_string(900 - i)),
                                  0, u"5", i % 2 ? u"de" : u"FR"});
    return rows;
  }
  // The pooled row showing place n, if one is drawn.
  HiscoreElement* rowShowing(int n) {
    // Rows are reused while the list scrolls, so the match is by the number a row shows now, and a
    // pointer kept across a scroll may come to show another place. The result is null when the
    // place is out of view.
    for (const auto& r : RegHighScore::scrollBox()->clips())
      if (auto* row = dynamic_cast<HiscoreElement*>(r.row); row && row->currentNumber() == n) return row;
    return nullptr;
  }
  static Text textOf(const ScoreRowText& f, const char* name) {
    auto* t = f.content->child<TextField>(name).get();
    // The marker tells a field that does not exist from one that is empty, which several tests
    // expect.
    return t ? t->text() : Text(u"<none>");
  }
};

TEST_F(NewHighScoreTest, TheMenuEntryOpensTheLocalTabOfTheCurrentDifficultyAndTheBackButtonLeaves) {
  tapStart();
  advance(1500);
  // Changed after the game has started, so the check on indi shows that the difficulty is read
  // when the screen opens.
  Settings::difficulty = "2";
  openFromMenu();
  ASSERT_TRUE(shown());
  EXPECT_EQ(Vexilune::menuStatus, "highScore");
  EXPECT_DOUBLE_EQ(screen().alpha(), 1);
  EXPECT_DOUBLE_EQ(screen().scaleX(), 1.3);
  EXPECT_EQ(NewHighScore::indi, 2);
  EXPECT_FALSE(screen().online);
  EXPECT_TRUE(screen().locButt->deactivated());
  EXPECT_TRUE(screen().globButt->deactivated()) << "no online list has come";
  EXPECT_EQ(screen().table(2).parent(), &screen());
  EXPECT_FALSE(game->myTools().timer()->running()) << "the clock stands while the scores are shown";
  // The last child is painted on top, so the table must not be added above the back button.
  EXPECT_EQ(screen().getChildAt(screen().numChildren() - 1).get(), screen().backButt.get());

  bool done = false;
  Subscription s = screen().subscribe("hiscoredone", [&](Event&) { done = true; });
  leave();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(done);
  EXPECT_EQ(Vexilune::menuStatus, "mainScreen");
  EXPECT_TRUE(game->myTools().timer()->running());
}

TEST_F(NewHighScoreTest, ALanguageChangeRelabelsEveryTableWithItsOwnDifficulty) {
  auto head = [&](int table, const char* field) {
    return screen().table(table).content().child<TextField>(field)->text();
  };
  Settings::chosenLanguage = "es";
  game->dispatch("newLanguage");
  EXPECT_EQ(head(0, "title_txt"), u"Puntuaciones");
  EXPECT_EQ(head(0, "spieler_txt"), u"Jugador");
  EXPECT_EQ(head(0, "diffic_txt"), u"F\u00E1cil");
  EXPECT_EQ(head(2, "diffic_txt"), u"Dif\u00EDcil");
  Settings::chosenLanguage = "pt";  // not an interface language: the English texts
  game->dispatch("newLanguage");
  EXPECT_EQ(head(1, "diffic_txt"), u"Normal");
  EXPECT_EQ(head(1, "title_txt"), u"High Scores");
  Settings::chosenLanguage = "en";
  // The setting is static, so the language is put back for whatever runs next.
  game->dispatch("newLanguage");
}

TEST_F(NewHighScoreTest, PagingWrapsAndFallsBackToLocalWhereNoOnlineListCame) {
  Settings::difficulty = "0";
  game->showHighScore();
  advance(200);
  // Going back from the first table wraps to the last, 0 to 2, and going on from 2 wraps to 0.
  screen().prev->dispatch("interaction");
  EXPECT_EQ(NewHighScore::indi, 2);
  screen().next->dispatch("interaction");
  EXPECT_EQ(NewHighScore::indi, 0);
  screen().next->dispatch("interaction");
  EXPECT_EQ(NewHighScore::indi, 1);
  EXPECT_EQ(screen().table(1).parent(), &screen());
  // Only the table in front stays on the display list; paging takes the other one off.
  EXPECT_EQ(screen().table(0).parent(), nullptr);

  // An online list for Normal only: the Online tab opens there, and paging on falls back to Local.
  screen().table(1).onlineList() = onlineRows(3);
  // The list has to be stored before it is announced, since the announcement opens the Online tab
  // for it.
  screen().onlineLoaded(1);
  EXPECT_FALSE(screen().globButt->deactivated());
  screen().globButt->dispatch(events::kClick);
  EXPECT_TRUE(screen().online);
  // A dimmed tab button has two meanings: there is no list for it, or, as here, its tab is already
  // in front.
  EXPECT_TRUE(screen().globButt->deactivated());
  EXPECT_FALSE(screen().locButt->deactivated());
  screen().next->dispatch("interaction");
  EXPECT_EQ(NewHighScore::indi, 2);
  EXPECT_FALSE(screen().online);
  EXPECT_TRUE(screen().globButt->deactivated());
  // Paging back to the table with a list shows its Local tab, with Online open to tap.
  screen().prev->dispatch("interaction");
  EXPECT_FALSE(screen().online);
  EXPECT_FALSE(screen().globButt->deactivated());
}

TEST_F(NewHighScoreTest, AnOnlineListShowsItsRowsWithFlagsAndARepliesWhileHiddenCountOnlyUntilTheNextShowing) {
  game->showHighScore();
  advance(200);
  RegHighScore& t = screen().table(1);
  screen().onlineLoaded(0);  // another table's list changes nothing here
  EXPECT_TRUE(screen().globButt->deactivated());
  t.onlineList() = onlineRows(20);
  screen().onlineLoaded(1);
  screen().globButt->dispatch(events::kClick);
  advance(400);
  // Place 2 is the row at index 1: "Net1" with 900 - 1 = 899 points and the code "de", which is
  // frame 55.
  HiscoreElement* second = rowShowing(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(textOf(second->fields(), "name_txt"), u"Net1");
  EXPECT_EQ(textOf(second->fields(), "score_txt"), u"899");
  EXPECT_TRUE(second->fields().flag()->visible());
  EXPECT_EQ(second->fields().flag()->currentFrame(), 55);
  EXPECT_EQ(rowShowing(1)->fields().flag()->currentFrame(), 74);  // "FR"

  leave();
  screen().onlineLoaded(1);  // a reply while hidden
  EXPECT_FALSE(screen().globButt->deactivated());
  game->showHighScore();
  advance(200);
  EXPECT_TRUE(screen().globButt->deactivated()) << "every showing asks again and waits for the reply";
  // The showing also drops the stored rows, so an old list cannot appear before the new reply.
  EXPECT_FALSE(t.onlineList());
}

TEST_F(NewHighScoreTest, ASavedResultIsTheHighlightedOwnEntryOfTheDifficultyInForce) {
  // The scores run from 1000 down to 710, so 705 ranks below all of them, and there are enough
  // rows to keep the new one out of view at first.
  for (int i = 0; i < 30; ++i) screen().add(u"Old" + text::fromUtf8(std::to_string(i)), 1000 - i * 10, 0, 3);
  Settings::difficulty = "2";
  screen().add(u"Mine", 705, 0, 12);  // filed under Hard
  Settings::difficulty = "1";
  screen().add(u"Me", 705, 0, 12);  // Normal: below the 30 earlier rows of 710 points or more
  game->showHighScore();
  advance(200);
  RegHighScore& t = screen().table(1);
  ASSERT_TRUE(t.myLastHighscore());
  // The stored place counts from 0 and the banner from 1, hence 30 here and 31 below.
  EXPECT_EQ((*t.myLastHighscore())[3].asNumber(), 30);
  HiscoreElementMarked& b = t.banner();
  EXPECT_DOUBLE_EQ(b.alpha(), 1);
  EXPECT_EQ(b.currentNumber(), 31);
  EXPECT_EQ(textOf(b.fields(), "time_txt"), u"12");
  EXPECT_FALSE(b.fields().flag()->visible()) << "a local entry has no country";
  // Not in view: the banner waits at the bottom edge.
  const auto& list = RegHighScore::scrollBox();
  EXPECT_DOUBLE_EQ(b.y(), list->y() + list->height() - 41);
  // Scrolled to it: the banner covers its row.
  list->overrideScollY(25 * rowShowing(1)->height());
  // No frame is advanced after the scroll, so the banner is placed by hand before it is checked.
  t.placeBanner();
  HiscoreElement* own = rowShowing(31);
  ASSERT_TRUE(own);
  EXPECT_EQ(t.getBannerCorr(), own);
  // The row for place 31 starts 30 row heights into the list. Taking off the scroll that is really
  // in force gives its position in the window; at 25 rows of scroll it would be 5 rows down.
  EXPECT_DOUBLE_EQ(b.y(), list->y() + 30 * own->height() - list->getTrueScroll());
  // Each table keeps its own last entry, so the later "Me" under Normal leaves "Mine" under Hard
  // as it was.
  EXPECT_EQ(screen().table(2).store().lastLocalHighscore()->at(0).asText(), u"Mine");
}

TEST_F(NewHighScoreTest, TheScoreServerFillsTheOnlineTabAndPlacesASavedResult) {
  const ScoreServerConfig config{"https://scores.test/", "chkKey01", "lstKey02", "wrtKey03", "word", "XY"};
  ScoreServerDouble server(config);
  server.addRow("vexiluneNormal", {"Ada", "9000", "12", "gb"});
  server.addRow("vexiluneNormal", {"Ben", "100", "3", std::nullopt});
  startWithServer(server, config);
  advance(500);
  EXPECT_TRUE(server.seen().empty()) << "the screen, and its client, wait until first asked for";
  // Called only for its effect of building the screen.
  screen();
  advance(500);  // its first requests: a session, then the three lists
  EXPECT_FALSE(server.seen().empty());
  EXPECT_TRUE(screen().table(1).onlineList());
  // No time passes between this call and the two checks below, so they see the state before any
  // reply can arrive.
  game->showHighScore();
  EXPECT_TRUE(screen().globButt->deactivated()) << "every showing asks again";
  EXPECT_FALSE(screen().table(1).onlineList());
  advance(500);
  ASSERT_FALSE(screen().globButt->deactivated());
  screen().globButt->dispatch(events::kClick);
  EXPECT_EQ(textOf(rowShowing(1)->fields(), "name_txt"), u"Ada");
  EXPECT_EQ(rowShowing(1)->fields().flag()->currentFrame(), 76);
  EXPECT_FALSE(rowShowing(2)->fields().flag()->visible());
  EXPECT_DOUBLE_EQ(screen().table(1).banner().alpha(), 0) << "no own entry online yet";

  // A saved result goes to the server; the next showing finds it placed second.
  leave();
  // Set before the save, because the country goes to the server with the result; the banner's
  // frame 69 below is "fi".
  SmaatoProvider::countryCode = u"fi";
  screen().add(u"Me", 500, 0, 7);
  advance(500);
  ASSERT_EQ(server.rows("vexiluneNormal").size(), 3u);
  game->showHighScore();
  advance(500);
  screen().globButt->dispatch(events::kClick);
  HiscoreElementMarked& b = screen().table(1).banner();
  EXPECT_DOUBLE_EQ(b.alpha(), 1);
  // 500 points fall between the 9000 and the 100 already on the server, which makes place 2.
  EXPECT_EQ(b.currentNumber(), 2);
  EXPECT_EQ(b.fields().flag()->currentFrame(), 69);
  EXPECT_EQ(textOf(rowShowing(2)->fields(), "name_txt"), u"Me");
}

TEST_F(NewHighScoreTest, RowsShowOddRecordsSoundly) {
  game->showHighScore();
  advance(200);
  RegHighScore& t = screen().table(1);
  Text longName(200, u'W');
  longName[63] = 0xD83D;  // a surrogate pair across the 64-character cut
  longName[64] = 0xDE00;
  // Each row mixes in values of an unexpected kind: a number as the name, empty values, numbers as
  // text with spaces or decimals, and words where a number belongs.
  t.onlineList() =
      ScoreStore::List{Value::Array{longName, u"12.5", 0, u"x", u"us"}, Value::Array{5, Value(), 0, Value()},
                       Value::Array{u"\U0001F600\U0001F600\U0001F600", 123.5, 0, 1000.4},
                       Value::Array{u"Short", u" 77 ", 0, 999.5, u"none"}};
  screen().onlineLoaded(1);
  screen().globButt->dispatch(events::kClick);
  auto& f = rowShowing(1)->fields();
  Text cut = f.nameField()->text();
  // Must hold before the next line, where a shorter text would make size() - 3 wrap around.
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
  // A plain cut would give 64 units and three dots, 67 in all. Leaving out the half pair at index
  // 63 gives at most 63 + 3 = 66.
  EXPECT_LT(cut.size(), 64u + 3);
  EXPECT_FALSE(cut.size() > 3 && cut[cut.size() - 4] >= 0xD800 && cut[cut.size() - 4] <= 0xDBFF)
      << "no half of a character before the dots";
  // Scores are rounded to whole points with halves going up, so "12.5" shows 13 and 123.5 below
  // shows 124.
  EXPECT_EQ(textOf(f, "score_txt"), u"13");
  // Text that is not a number leaves the field empty and does not show as 0.
  EXPECT_EQ(textOf(f, "time_txt"), u"");
  auto& g = rowShowing(2)->fields();
  // A name that is not text, here the number 5, is left empty too.
  EXPECT_EQ(textOf(g, "name_txt"), u"");
  EXPECT_EQ(textOf(g, "score_txt"), u"");
  EXPECT_EQ(textOf(g, "time_txt"), u"");
  auto& h = rowShowing(3)->fields();
  EXPECT_EQ(textOf(h, "score_txt"), u"124");
  EXPECT_EQ(textOf(h, "time_txt"), u"1000");
  auto& k = rowShowing(4)->fields();
  EXPECT_EQ(textOf(k, "name_txt"), u"Short");
  EXPECT_EQ(textOf(k, "score_txt"), u"77");
  // A time of 999.5 keeps its decimal, while 1000.4 above is shown as 1000.
  EXPECT_EQ(textOf(k, "time_txt"), u"999.5");
  EXPECT_FALSE(k.flag()->visible());
  // Past the end of a short list only the place shows; the reset number never overflows.
  auto& e = rowShowing(5)->fields();
  EXPECT_EQ(textOf(e, "no_txt"), u"5");
  EXPECT_EQ(textOf(e, "name_txt"), u"");
  HiscoreElement probe;
  probe.setNewNumber(INT_MAX, true);
  EXPECT_EQ(textOf(probe.fields(), "no_txt"), text::fromUtf8(std::to_string(INT_MAX)));
  // A difficulty option out of range still picks a table.
  for (const char* d : {"7", "-1", "x", ""}) {
    Settings::difficulty = d;
    // The result picks one of the tables 0 to 2, so anything outside that range would have no
    // table behind it.
    EXPECT_GE(NewHighScore::currentDifficulty(), 0) << d;
    EXPECT_LE(NewHighScore::currentDifficulty(), 2) << d;
  }
}

TEST_F(NewHighScoreTest, IconButtonsPressOnceAndStayInertWhileDimmed) {
  NewButton& b = *game->highScore().prev;
  game->showHighScore();
  advance(400);
  // Drops the sounds of opening the screen, so that the log counts this press alone.
  audio->clearLog();
  int sent = 0;
  Subscription s = b.subscribe("interaction", [&](Event&) { ++sent; });
  b.dispatch(events::kPointerDown);
  b.dispatch(events::kPointerDown);
  EXPECT_TRUE(b.pressedShown());
  EXPECT_EQ(audio->log().size(), 1u) << "one press sounds once";
  b.dispatch(events::kClick);
  EXPECT_EQ(sent, 1);
  b.deactivate();
  advance(150);
  // After 150 ms half of the drop from 1 to kDimmed is done; with a kDimmed of 0.4 that would be
  // 0.7. The tolerance covers the step between frames.
  EXPECT_NEAR(b.alpha(), 1 - (1 - NewButton::kDimmed) / 2, 0.05);
  b.dispatch(events::kPointerDown);
  EXPECT_FALSE(b.pressedShown());
  b.dispatch(events::kClick);
  EXPECT_EQ(sent, 1);
  // Held while dimmed, pressed at once when activated.
  audio->clearLog();
  // No new press is sent here: the pointer down from above still counts, although a click came
  // after it.
  b.activate();
  EXPECT_TRUE(b.pressedShown());
  EXPECT_EQ(audio->log().size(), 1u);
  advance(400);
  EXPECT_DOUBLE_EQ(b.alpha(), 1);
  // A hide stopped by an activate leaves it visible.
  b.hide();
  advance(100);
  b.activate();
  // Gives a hide that was not stopped time to go on and show up in the two checks below.
  advance(400);
  EXPECT_TRUE(b.visible());
  EXPECT_DOUBLE_EQ(b.alpha(), 1);
  EXPECT_EQ(b.icon()->currentFrame(), 1);
  EXPECT_EQ(game->highScore().globButt->icon()->currentFrame(), 4);
}

// While the list glides, only the list is painted again, over the opaque picture of the window
// beneath it; the frames still show what a full redraw shows (within a few levels: the picture has
// black under the window where the darkened board is).
TEST_F(NewHighScoreTest, AGlidingListPaintsOnlyItselfAndLooksAsAFullRedraw) {
  for (int i = 0; i < 30; ++i) screen().add(u"Row " + text::fromUtf8(std::to_string(i)), 5000 - i, 0, 4);
  game->showHighScore();
  advance(800);
  // A full redraw once the opening is over, so the partial repaints below start from a complete
  // frame.
  app->renderNow();
  const auto& list = RegHighScore::scrollBox();
  Point from = list->localToGlobal({list->width() / 2, list->height() * 0.8});
  app->pointerDown(from.x, from.y);
  // Eight moves of 40 make a drag of 320 upwards, with one frame painted per move as in a running
  // game; the release happens at the same 320.
  for (int i = 1; i <= 8; ++i) {
    app->pointerMove(from.x, from.y - 40 * i);
    advance(Scheduler::kFrameMs);
    app->renderIfDirty();
  }
  app->pointerUp(from.x, from.y - 320);
  for (int i = 0; i < 5; ++i) {
    advance(Scheduler::kFrameMs);
    app->renderIfDirty();
  }
  // The list must still be gliding, or the paint count below would say nothing about a moving
  // list.
  ASSERT_TRUE(list->moving());
  EXPECT_GT(list->getScroll(), 100);
  // Read before the full redraw below changes the counter.
  const int leaves = Renderer::stats().leavesPainted;
  cairo_surface_t* frame = app->frame();
  const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
  const int stride = cairo_image_surface_get_stride(frame);
  // The pixels are copied because the full redraw may paint into the same surface, and the frame
  // would then be compared with itself.
  std::vector<unsigned char> glided(cairo_image_surface_get_data(frame),
                                    cairo_image_surface_get_data(frame) + stride * h);
  app->renderNow();
  EXPECT_LT(leaves, Renderer::stats().leavesPainted / 2) << "the board and the window are not painted again";
  const unsigned char* full = cairo_image_surface_get_data(app->frame());
  int worst = 0;
  // Steps by stride from row to row but compares only w * 4 bytes in each, four per pixel, leaving
  // out any padding at the end.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      worst = std::max(worst, std::abs(int(glided[y * stride + x]) - int(full[y * stride + x])));
  EXPECT_LE(worst, 3);
}

// An online list with flags and the own online entry, in both themes; the shots go where the
// scenario tests put theirs.
TEST_F(NewHighScoreTest, AnOnlineListWithFlagsInBothThemes) {
  // The 15 codes are repeated over 40 rows by i % 15 below, so that number has to follow the
  // length of this list.
  const char* codes[] = {"de", "gb", "us", "fr", "it", "es", "fi", "cs", "an", "fam", "jp", "br", "za", "zw", "ch"};
  for (const char* theme : {"0", "1"}) {
    // Both files are written before the relaunch, which reads them. The streams are temporaries,
    // so each file is closed at the end of its statement.
    std::ofstream(dataDir / "updatesV7.json")
        << R"({"state":[true,true,true,true,true,true,true,true,true,true,true]})";
    std::ofstream(dataDir / "settings-general.json") << R"({"state":[")" << theme << R"(","1",false,true,"true"]})";
    relaunch();
    // Without this, a settings file that was not taken up would let both passes run in the same
    // theme.
    ASSERT_EQ(Settings::theme, theme);
    game->showHighScore();
    advance(200);
    // Fetched anew in each pass, since the relaunch replaces the game and the tables with it.
    RegHighScore& t = screen().table(1);
    ScoreStore::List rows;
    for (int i = 0; i < 40; ++i)
      rows.push_back(Value::Array{u"Player " + text::fromUtf8(std::to_string(i + 1)),
                                  text::fromUtf8(std::to_string(9000 - 137 * i)), 0, u"9",
                                  text::fromUtf8(codes[i % 15])});
    t.onlineList() = rows;
    // This has to agree with a row of the list: index 2 is "Player 3" with 9000 - 137 * 2 = 8726
    // points and "us", the third code. Unlike in the online rows, the time comes third here and
    // the zero-based place fourth, so the banner shows 3.
    t.store().lastHighscore = ScoreStore::Row{u"Player 3", 8726, u"9", 2, u"us"};
    screen().onlineLoaded(1);
    screen().globButt->dispatch(events::kClick);
    advance(400);
    EXPECT_EQ(t.banner().currentNumber(), 3);
    EXPECT_TRUE(t.banner().fields().flag()->visible());
    EXPECT_EQ(t.banner().fields().flag()->currentFrame(), 226);
    // Pictures are written only when the variable is set; the checks above run either way.
    if (const char* dir = std::getenv("TEST_SHOTS_DIR")) {
      std::filesystem::create_directories(std::filesystem::path(dir) / "highscore");
      const std::string file = std::string(dir) + "/highscore/online-theme" + theme + ".png";
      EXPECT_TRUE(app->writePng(file)) << file;
    }
  }
}

}  // namespace
