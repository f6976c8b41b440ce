// The combo box kit: the list's fitting and scrolling, the selection by arrows, clicks and index,
// emptying the list, the cells' and the head's looks; and a scene of a head over its list on both
// boards, opened, moved through with the arrows, the wheel and the bar, and tapped.
#include <gtest/gtest.h>

#include <vector>

#include "common/ui/combo/CellBasis.h"
#include "common/ui/combo/CellWrapper.h"
#include "common/ui/combo/ComboBasis.h"
#include "tests/support/WidgetStage.h"

namespace {

// The shared setup of the list's tests: a list on a stage of its own, with the names of the four
// events it may send recorded in the order they arrive. The entries are numbered from 1 but
// indexed from 0, so index 2 holds "Entry 3".
struct ListScene {
  ListScene(int entries, double page, const BoardFamily& f = kBoardFamilies[0], const char* board = nullptr)
      : stage(f, board) {
    list = make<CellWrapper>(200, page);
    list->setPosition(120, 200);
    stage.root().addChild(list);
    for (const char* type : {"cursorUpdate", "cursorUpdateH", "arrowSel", "passOnKey"})
      list->on(type, [this, type](Event&) { events.push_back(type); });
    for (int i = 0; i < entries; ++i) list->addEntry("Entry " + std::to_string(i + 1));
    // Forgets whatever filling the list sent, so a test sees only what its own steps cause.
    events.clear();
    // Lets running transitions end before a test reads positions or visibility.
    stage.advance(1000);
  }
  // Gives -1 when nothing is selected, the same mark the arrow cases use for their start.
  int selected() const { return list->aktSelected() ? list->aktSelected()->first : -1; }
  // Follows the cell's present place, so take it after the list has finished scrolling. The index
  // is not checked.
  Point cellCentre(int i) { return stage.centreOf(*list->cells()[i]); }
  WidgetStage stage;
  std::shared_ptr<CellWrapper> list;
  std::vector<std::string> events;
};

TEST(CellWrapper, FitsItsCellsOrShowsTheBar) {
  struct Case {
    int entries;
    double page;
    bool bar;
    double maxScroll;
  };
  // With cells of 36 px, five fill a page of 180 exactly and need no bar, while six make 216 and
  // leave 36 to scroll. Twelve make 432, which is 232 more than a page of 200.
  const Case cases[] = {{3, 200, false, 0}, {5, 180, false, 0}, {6, 180, true, 36}, {12, 200, true, 232}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " cells in " << c.page);
    ListScene s(c.entries, c.page);
    const double cellH = s.list->cells()[0]->height();
    ASSERT_EQ(cellH, 36);
    EXPECT_EQ(s.list->maxScrollPosV(), c.maxScroll);
    EXPECT_EQ(s.list->scrollbar().visible(), c.bar);
    EXPECT_EQ(s.list->width(), 214) << "the same whether the bar shows or not";
    // The list is always 14 px wider than the 200 asked for. The cells take that strip when the
    // bar is hidden and give it back when the bar shows.
    EXPECT_DOUBLE_EQ(s.list->cells()[0]->getChildByName("_up_mc")->width(), c.bar ? 200 : 214)
        << "the cells cover the bar's place";
    // The background follows the cells while they fit, so three give 3 * 36 + 4 = 112. Once the
    // bar shows it follows the page instead, so a page of 200 gives 206.
    EXPECT_EQ(s.list->backgroundHeight(), c.bar ? c.page + 6 : c.entries * cellH + 4);
  }
}

TEST(CellWrapper, ArrowsMoveTheSelectionAndScrollItIntoView) {
  struct Case {
    const char* name;
    int start;  // -1: nothing selected
    std::vector<char> keys;
    int selected;
  };
  const Case cases[] = {
      {"down with nothing selected takes the first", -1, {'d'}, 0},
      {"up with nothing selected takes the first", -1, {'u'}, 0},
      {"up at the first stays", 0, {'u'}, 0},
      {"down at the last stays", 11, {'d'}, 11},
      {"down twice", 3, {'d', 'd'}, 5},
      {"down then up", 3, {'d', 'u'}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListScene s(12, 200);
    if (c.start >= 0) s.list->setAktSelected(c.start);
    for (char k : c.keys) k == 'd' ? s.list->arrowDown() : s.list->arrowUp();
    EXPECT_EQ(s.selected(), c.selected);
    std::vector<std::string> expected;
    // One pair for each key, in this order, so "down twice" expects four events. The starting
    // selection adds none, because selecting by index sends nothing.
    for (size_t i = 0; i < c.keys.size(); ++i) expected.insert(expected.end(), {"cursorUpdate", "arrowSel"});
    EXPECT_EQ(s.events, expected) << "sent also when the selection stays";
  }
  // Down to a cell below the page scrolls its foot to the page's foot: the target at once, the
  // cells following in 0.15 s.
  ListScene s(12, 200);
  s.list->setAktSelected(5);
  s.list->arrowDown();  // cell 6: 216..252
  // The foot of cell 6 lies at 252, and 252 - 200 = 52 is the least scroll that brings it into the
  // page.
  EXPECT_EQ(s.list->scrollPosV(), 52);
  // The target and the shown scroll are separate values: only the target has changed until the
  // stage's time advances.
  EXPECT_EQ(s.list->shownScroll(), 0);
  s.stage.advance(200);
  EXPECT_EQ(s.list->shownScroll(), 52);
  EXPECT_EQ(s.list->cellsLayer().y(), -52);
  for (int i = 0; i < 6; ++i) s.list->arrowUp();  // back to cell 0: its top
  EXPECT_EQ(s.list->scrollPosV(), 0);
  s.list->setScrollPosV(5000);
  EXPECT_EQ(s.list->scrollPosV(), 232) << "clamped";
}

TEST(CellWrapper, IndexAndClickSelect) {
  ListScene s(12, 200);
  // Twelve entries end at index 11, so 12 is just past the end. Neither it nor -1 selects anything
  // or sends an event.
  s.list->setAktSelected(12);
  s.list->setAktSelected(-1);
  EXPECT_FALSE(s.list->aktSelected());
  EXPECT_TRUE(s.events.empty());
  s.list->setAktSelected(2);
  EXPECT_EQ(*s.list->aktSelected(), std::make_pair(2, std::string("Entry 3")));
  // A press elsewhere, released over a cell, clicks it.
  std::vector<std::string> clicks;
  s.list->cells()[1]->on("cellClick", [&](Event&) { clicks.push_back("cellClick"); });
  s.stage.down({600, 900});
  s.stage.move(s.cellCentre(1));
  s.stage.up(s.cellCentre(1));
  EXPECT_EQ(clicks, std::vector<std::string>{"cellClick"});
  // The click sends only "passOnKey", without the "cursorUpdate" and "arrowSel" that an arrow key
  // brings. The selection made by index just before left no event either.
  EXPECT_EQ(s.events, std::vector<std::string>{"passOnKey"});
  EXPECT_EQ(s.selected(), 1);
  EXPECT_FALSE(s.list->cells()[2]->iAmSelect());
  s.list->enterHandler();
  EXPECT_EQ(s.events.back(), "passOnKey");
}

TEST(CellWrapper, EmptyingResetsScrollBackgroundAndBarAndDropsTheCellsListeners) {
  ListScene s(12, 200);
  s.list->arrowDown();
  s.list->setScrollPosV(200);
  s.stage.advance(300);
  ASSERT_EQ(s.list->shownScroll(), 200);
  // Holding the cell here keeps it alive after the list drops it, so it can still send a click
  // below.
  auto old = s.list->cells()[0];
  s.list->leeren();
  EXPECT_EQ(s.list->length(), 0);
  EXPECT_EQ(s.list->scrollPosV(), 0);
  EXPECT_EQ(s.list->shownScroll(), 0);
  EXPECT_EQ(s.list->cellsLayer().y(), 0);
  EXPECT_EQ(s.list->backgroundHeight(), 203);
  EXPECT_FALSE(s.list->scrollbar().visible());
  EXPECT_EQ(old->parent(), nullptr);
  s.events.clear();
  Event click("cellClick", true);
  old->dispatchEvent(click);
  EXPECT_TRUE(s.events.empty()) << "a removed cell no longer reaches the list";
  // The next entries start from the top.
  s.list->addEntry("New");
  EXPECT_EQ(s.list->cells()[0]->y(), 0);
  EXPECT_FALSE(s.list->scrollbar().visible());
  s.list->arrowDown();
  EXPECT_EQ(s.selected(), 0);
}

TEST(CellBasis, LooksFollowThePointerAndTheSelection) {
  using L = CellBasis::Look;
  WidgetStage stage;
  auto cell = make<CellBasis>(200);
  stage.root().addChild(cell);
  // The four numbers are the up, over, down and selected skins in that order, and exactly one of
  // them shows in each of these looks.
  const L up{1, 0, 0, 0}, over{0, 1, 0, 0}, down{0, 0, 1, 0}, selected{0, 0, 0, 1};
  EXPECT_EQ(cell->look(), up);
  EXPECT_EQ(cell->text(), "Test");
  int clicks = 0;
  cell->on("cellClick", [&](Event&) { ++clicks; });
  const Point c = stage.centreOf(*cell);
  stage.down(c);  // the touch arrives over the cell, then presses it
  EXPECT_EQ(cell->look(), down);
  EXPECT_TRUE(cell->mouseOver());
  stage.up(c);  // released: the over look, then the touch leaves
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cell->look(), up);
  cell->selectMe();
  EXPECT_EQ(cell->look(), selected);
  stage.down(c);
  stage.move({c.x, c.y + 200});  // out while held: the selected look again
  EXPECT_EQ(cell->look(), selected);
  stage.move(c);
  // Coming back while still held gives the over look, not the down look, yet the release below
  // still counts as a click.
  EXPECT_EQ(cell->look(), over) << "a selected cell under the pointer shows the over look";
  cell->unSelectMe();
  EXPECT_EQ(cell->look(), over);
  stage.up(c);
  // This flag is static and so shared by all cells. It must be set back below, or cells in later
  // tests of the same run would ignore the pointer entering them.
  CellBasis::arrowAction = true;
  stage.down(c);
  EXPECT_EQ(cell->look(), down) << "entering leaves the look alone, pressing does not";
  stage.up(c);
  CellBasis::arrowAction = false;
  // One click for each of the three releases over the cell, including the one after the pointer
  // had left and come back.
  EXPECT_EQ(clicks, 3);
}

TEST(ComboBasis, SendsOnPressAndNothingWhileDisabled) {
  using L = ComboBasis::Look;
  WidgetStage stage;
  auto head = make<ComboBasis>(220);
  stage.root().addChild(head);
  int presses = 0;
  head->on("passOnKey", [&](Event&) { ++presses; });
  const Point c = stage.centreOf(*head);
  stage.down(c);
  EXPECT_EQ(presses, 1) << "on press, not on release";
  EXPECT_EQ(head->look(), (L{0, 0, 1, 0}));
  stage.up(c);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(head->look(), (L{1, 0, 0, 0}));
  head->disableButton();
  EXPECT_DOUBLE_EQ(head->field().alpha(), 0.4);
  stage.down(c);
  EXPECT_EQ(presses, 1);
  // The fourth number is the disabled skin here, where a cell's look has the selected one.
  EXPECT_EQ(head->look(), (L{0, 0, 0, 1})) << "the disabled skin stays under the pointer";
  stage.up(c);
  head->enableButton();
  EXPECT_EQ(head->look(), (L{1, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(head->field().alpha(), 1);
}

// The owner a combo box needs, as a later screen would build it: the head opens and closes the
// list, the arrow keys move the selection, a chosen cell's text goes into the head.
TEST(ComboScene, HeadAndListOverBothBoards) {
  const char* languages[] = {"Deutsch",    "English", "Español", "Italiano", "Français", "Latina", "Türkçe",
                             "Nederlands", "Čeština", "Suomi",   "Polski",   "Català",   "Cymraeg"};
  for (const BoardFamily& f : kBoardFamilies)
    for (bool paper : {false, true}) {
      SCOPED_TRACE(f.height);
      // Board and height go into the picture names, so the runs of this loop do not overwrite each
      // other's shots.
      const std::string tag = std::string(paper ? "paper-" : "chalk-") + std::to_string(f.height);
      WidgetStage stage(f, paper ? f.paper : f.chalk);
      auto head = make<ComboBasis>(240);
      head->setPosition(200, 260);
      head->setText("Word list");
      auto list = make<CellWrapper>(240, 220);
      list->setPosition(200, 300);
      list->setVisible(false);
      for (const char* l : languages) list->addEntry(l);
      // The list goes in before the head, so the head is drawn above it.
      stage.root().addChild(list);
      stage.root().addChild(head);
      // The head sends this on press, so one tap toggles the list once. A second press would close
      // it without choosing.
      head->on("passOnKey", [&](Event&) { list->setVisible(!list->visible()); });
      list->on("passOnKey", [&](Event&) {
        // With nothing selected the head keeps its text, and the list closes all the same.
        if (auto chosen = list->aktSelected()) head->setText(chosen->second);
        list->setVisible(false);
      });
      stage.advance(1000);
      stage.tap(stage.centreOf(*head));
      ASSERT_TRUE(list->visible());
      for (int i = 0; i < 3; ++i) list->arrowDown();
      stage.advance(1000);
      // From no selection the first arrow takes index 0, so three arrows end at index 2.
      EXPECT_EQ(list->aktSelected()->second, "Español");
      EXPECT_TRUE(stage.shot("combo-open-" + tag + ".png"));
      // The wheel over the list, then a drag of the thumb to the foot of the track.
      stage.wheel(stage.centreOf(*list->cells()[1]), -10);
      // A negative turn scrolls down, here 3 px for each unit. The arrows had not scrolled, since
      // cell 2 ends at 108, well inside the page of 220.
      EXPECT_EQ(list->scrollPosV(), 30);
      // The thumb must come to rest before its centre is measured, or the press could miss it.
      stage.advance(400);
      const Point thumb = stage.centreOf(list->scrollbar().thumb());
      stage.down(thumb);
      stage.move({thumb.x, thumb.y + 60});
      stage.advance(100);
      EXPECT_TRUE(stage.shot("combo-dragging-" + tag + ".png"));
      stage.move({thumb.x, thumb.y + 400});
      stage.up({thumb.x, thumb.y + 400});
      // A drag of 400 px is longer than the whole page, so the position is held at its end: 13 *
      // 36 - 220 = 248.
      EXPECT_EQ(list->scrollPosV(), list->maxScrollPosV());
      // The cells trail the position, so the last one's centre is only right to tap once they have
      // caught up.
      stage.advance(400);
      const Point last = stage.centreOf(*list->cells()[12]);
      stage.tap(last);
      EXPECT_FALSE(list->visible());
      EXPECT_EQ(head->text(), "Cymraeg");
      head->disableButton();
      stage.advance(100);
      EXPECT_TRUE(stage.shot("combo-chosen-" + tag + ".png"));
    }
}

}  // namespace
