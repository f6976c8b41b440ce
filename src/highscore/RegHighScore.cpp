/*
 * Shows one difficulty's score table and hands the single scroll list, held in a function-local
 * static, from table to table. Going on stage runs `entered`, which claims that list, stacks
 * backing, list and own-entry banner, and lets `showTab` load sizes and redraw. From then on
 * `followList` drives movement: it calls `placeBanner` at once and then on each frame until the
 * list rests. Results enter through `add`, which files them locally before the client may send
 * them, and the client reports fetched lists through `onlineLoaded`.
 */
#include "highscore/RegHighScore.h"

#include <algorithm>
#include <cmath>

#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "highscore/HiscoreElement.h"
#include "highscore/HiscoreElementMarked.h"
#include "highscore/NewHighScore.h"
#include "highscore/ScoreServerClient.h"
#include "highscore/ScrollBox.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/net/HttpService.h"

namespace {
struct Shared {
  std::shared_ptr<ScrollBox> list;
};
Shared& shared() {
  static Shared s;
  return s;
}
void setText(Clip& c, const char* name, const Text& t) {
  // A label the artwork lacks is skipped, so a layout may leave out any of the named fields.
  if (auto f = c.child<TextField>(name)) f->setText(t);
}
}  // namespace

const std::shared_ptr<ScrollBox>& RegHighScore::scrollBox() { return shared().list; }
// The old list is disposed before its pointer is dropped, and the weak link to the shown table is
// cleared with it. The next table constructed then finds no list and builds a new one.
void RegHighScore::releaseShared() {
  if (shared().list) shared().list->dispose();
  shared() = Shared{};
  HiscoreElement::reghiscore.reset();
}

ScoreServerConfig& RegHighScore::serverConfig() {
  static ScoreServerConfig config = ScoreServerConfig::fromBuild();
  return config;
}

RegHighScore::RegHighScore(Vexilune& sp, const std::string& diff, NewHighScore& dial) : dial_(dial), store_(diff) {
  // The stored session, unless this run's marker dropped it (the store applied the marker).
  ScoreServerClient::takeStoredSession(ScoreStore::reset);
  client_ = std::make_unique<ScoreServerClient>(*this, net::HttpService::current(), serverConfig());
  // The table's own head, laid out where the screen's artwork places it.
  const bool tall = VexiluneMain::isIPHONE5;
  auto art = ArtLibrary::instance().make("NewHighScore");
  art->gotoAndStop(tall ? 2 : 1);
  content_ = art->frameChild<Clip>(tall ? "mycontent2" : "mycontent");
  // An empty clip stands in when the artwork has no such child, so the rest of the class can use
  // `content_` without a null check.
  if (!content_) content_ = make<Clip>();
  addChild(content_);
  content_->setMouseEnabled(false);
  content_->setMouseChildren(false);
  language_ = sp.subscribe("newLanguage", [this](Event&) { refreshLanguage(); });
  refreshLanguage();

  // Only the first table builds the pool and the list; later ones find the pointer set and reuse
  // it. The first row's width becomes the list's width.
  if (!shared().list) {
    std::vector<std::shared_ptr<DisplayObject>> rows;
    for (int i = 0; i < kPoolRows; ++i) rows.push_back(make<HiscoreElement>());
    const double w = std::static_pointer_cast<HiscoreElement>(rows.front())->width();
    shared().list = make<ScrollBox>(rows, w, tall ? kTallListHeight : kListHeight);
  }
  banner_ = make<HiscoreElementMarked>();
  banner_->setX(8 - std::abs(content_->x()));
  addChild(banner_);
  // The target test keeps stage events that concern a child from being taken for the table's own
  // arrival or departure.
  on(events::kAddedToStage, [this](Event& e) {
    if (e.target == this) entered();
  });
  on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target != this) return;
    // The list outlives this table's turn on stage, so the press subscription is dropped here.
    // Clearing `frame_` as well lets `followList` register a new listener at the next showing.
    listPress_.reset();
    if (frame_) off(frame_);
    frame_ = 0;
  });
}

// Defined here and not in the header because destroying the `unique_ptr` needs the complete
// `ScoreServerClient` type, which the header only declares.
RegHighScore::~RegHighScore() = default;

int RegHighScore::minRows() const { return VexiluneMain::isIPHONE5 ? kTallMinRows : kMinRows; }
double RegHighScore::listTop() const { return 112 - std::abs(content_->y()); }

// Null means that the Online tab has no reply yet, which differs from an empty list; `showTab`
// treats both as zero rows.
const ScoreStore::List* RegHighScore::myList() const {
  if (!dial_.online) return &store_.list();
  return store_.onlineList ? &*store_.onlineList : nullptr;
}

const ScoreStore::Row* RegHighScore::myLastHighscore() const { return store_.ownEntry(dial_.online); }

void RegHighScore::add(const Text& name, double score, double path, double time) {
  // The callback holds the arguments by reference, so `store_.add` has to run it before returning.
  store_.add(name, score, path, time, [&](const ScoreStore::Row&) {
    // Sent only while a session is held; otherwise the result stays local, now and later.
    if (client_->canSend()) client_->writeresults(name, score, path, time);
  });
}

void RegHighScore::loadDayLeaders() { client_->loadDayLeaders(); }

void RegHighScore::onlineLoaded(int indi) { dial_.onlineLoaded(indi); }

void RegHighScore::refreshLanguage() {
  const auto& t = NewHighScore::texts();
  setText(*content_, "title_txt", t.title);
  setText(*content_, "spieler_txt", t.heads[0]);
  setText(*content_, "score_txt", t.heads[1]);
  setText(*content_, "zeit_txt", t.heads[2]);
  // The index is held to 0 to 2 because it selects one of three names: an index of -1 would show
  // the first name and 5 the third.
  setText(*content_, "diffic_txt", t.difficulties[static_cast<std::size_t>(std::clamp(store_.indi(), 0, 2))]);
}

void RegHighScore::setBannerCorr(HiscoreElement* row) {
  if (row) bannerCorr_ = row->self();
  else bannerCorr_.reset();
}

// The binding is weak, so a row that has been destroyed yields null here and not a dangling
// pointer.
HiscoreElement* RegHighScore::getBannerCorr() const { return dynamic_cast<HiscoreElement*>(bannerCorr_.lock().get()); }

// Unbinds the banner and sends it to the upper part of the screen, from where `placeBanner` holds
// it near the list's top edge until a row is bound again.
void RegHighScore::resetBanner() {
  bannerCorr_.reset();
  banner_->setY(0);
}

// The banner gets its entry and starting place before the list is refreshed, and following begins
// last. With 4 entries on the normal layout the list still gets 11 rows. An own entry whose stored
// index is 10 gives 10 + 1 >= 11, so the banner starts at 1000 and is later pulled up to the
// bottom edge.
void RegHighScore::showTab() {
  const ScoreStore::List* list = myList();
  const auto rows = list ? list->size() : 0;
  auto& box = *scrollBox();
  box.setMaxRows(static_cast<int>(std::max<std::size_t>(rows, static_cast<std::size_t>(minRows()))));
  box.overrideScollY(0);
  banner_->setLastHighscore(myLastHighscore());
  // An own entry below the rows in view waits at the bottom edge until its row is drawn.
  if (const ScoreStore::Row* own = myLastHighscore())
    if ((*own)[3].asNumber(0) + 1 >= minRows()) banner_->setY(1000);
  box.refresh();
  followList();
}

void RegHighScore::entered() {
  HiscoreElement::reghiscore = std::static_pointer_cast<RegHighScore>(self());
  resetBanner();
  auto& box = scrollBox();
  box->setPosition(10 - std::abs(content_->x()), listTop());
  backing_->setVisible(false);
  // The order of adding is the drawing order: the opaque backing must lie below the list and the
  // banner above it.
  addChild(backing_);
  addChild(box);
  showTab();
  addChild(banner_);
  listPress_ = box->subscribe(events::kPointerDown, [this](Event&) { followList(true); });
}

void RegHighScore::showLocal() {
  resetBanner();
  // The list may currently belong to another table, and only its present parent may resize and
  // redraw it.
  if (scrollBox()->parent() == this) showTab();
}

// The same path serves both tabs because `myList` and `myLastHighscore` read the screen's Online
// flag themselves.
void RegHighScore::showOnline() { showLocal(); }

void RegHighScore::checkBanner() { banner_->setLastHighscore(myLastHighscore()); }

void RegHighScore::followList(bool touched) {
  placeBanner();
  if (touched) showBacking(true);
  // A nonzero `frame_` means that a listener already runs, so repeated presses never stack a
  // second one.
  if (frame_ || !onStage()) return;
  frame_ = onEnterFrame([this](Event&) {
    placeBanner();
    // One more frame after the list comes to rest, then the screen sleeps again.
    if (!scrollBox()->moving() && frame_) {
      off(frame_);
      frame_ = 0;
      showBacking(false);
    }
  });
}

// The picture is drawn once and kept until the list's shown scale changes; otherwise a press only
// repositions it and makes it visible.
void RegHighScore::showBacking(bool on) {
  const auto& box = scrollBox();
  if (!on || box->parent() != this) {
    backing_->setVisible(false);
    return;
  }
  // The window beneath drawn over black, at the scale the list is shown: the fader and the board
  // it would also let through are so dark that they do not show at all.
  Matrix cm = box->concatenatedMatrix();
  const double shown = std::max(1.0, std::hypot(cm.a, cm.b));
  if (!backingData_ || backingScale_ != shown) {
    backingScale_ = shown;
    // A few pixels past the list on every side, so that it covers all the list redraws.
    const double margin = 3 / shown;
    // The margin is in local units and comes to 3 pixels at the shown scale. At scale 2 it is 1.5,
    // so a list 300 wide needs (300 + 3) * 2 = 606 pixels, and the bitmap's scale of 1/2 brings
    // that back to 303 units.
    const int w = static_cast<int>(std::ceil((box->width() + 2 * margin) * shown));
    const int h = static_cast<int>(std::ceil((box->height() + 2 * margin) * shown));
    backingData_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), false, 0xFF000000);
    // Without a window the picture simply stays black.
    if (DisplayObject* window = dial_.artwork())
      backingData_->draw(*window,
                         Matrix::scaling(shown, shown) * Matrix::translation(margin - box->x(), margin - box->y()),
                         nullptr, true, "best");
    backing_->setBitmapData(backingData_);
    backing_->setScale(1 / shown);
  }
  const double margin = 3 / shown;
  backing_->setPosition(box->x() - margin, box->y() - margin);
  backing_->setVisible(true);
}

void RegHighScore::placeBanner() {
  const auto& box = scrollBox();
  if (!box || box->parent() != this) return;
  const double top = box->y(), view = box->height(), hb = banner_->height();
  // A bound row gives the position from its place number. For place 5, a pitch of 40, a top of 100
  // and a scroll of 60, y is 4 * 40 + 100 - 60 = 200. Once the row is more than 1.8 banner heights
  // outside the view, the binding is dropped and the banner keeps its last y.
  if (HiscoreElement* row = getBannerCorr()) {
    const double pitch = HiscoreElement::reghiscore.lock() ? row->height() : 0;
    const double y = (static_cast<double>(row->currentNumber()) - 1) * pitch + top - box->getTrueScroll();
    if (y >= top - 1.8 * hb && y <= top + view + 1.8 * hb) banner_->setY(y);
    else bannerCorr_.reset();
  }
  // The half of the view the banner is in decides the edge that holds it, so it waits on the side
  // where its row left. With a top of 100 and a view of 470, it stays between 96 and 529.
  if (banner_->y() < top + view / 2) banner_->setY(std::max(banner_->y(), top - 4));
  else banner_->setY(std::min(banner_->y(), top + view - 41));
}
