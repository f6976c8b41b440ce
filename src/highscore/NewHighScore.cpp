/*
 * Runs the high-score screen: it places the buttons, owns the three tables and decides which table
 * and tab is on top. The static indi and the online flag hold that choice, and showLocalTab,
 * showOnlineTab and page change it together with the state of the two tab buttons. Entering the
 * stage resets everything and leaving it restarts the clock, so both depend on the stage events
 * rather than on the caller.
 */
#include "highscore/NewHighScore.h"

#include <algorithm>
#include <map>

#include "game/BackButton.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "highscore/NewButton.h"
#include "highscore/RegHighScore.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

int NewHighScore::indi = 0;

const NewHighScore::Texts& NewHighScore::texts() {
  static const std::map<std::string, Texts> table = {
      {"de", {u"High Scores", {u"Spieler", u"Score", u"##"}, {u"Einfach", u"Normal", u"Schwer"}}},
      {"en", {u"High Scores", {u"Player", u"Score", u"##"}, {u"Easy", u"Normal", u"Hard"}}},
      {"es", {u"Puntuaciones", {u"Jugador", u"Score", u"##"}, {u"F\u00E1cil", u"Normal", u"Dif\u00EDcil"}}},
      {"it", {u"Punteggi", {u"Giocatore", u"Score", u"##"}, {u"Semplice", u"Normale", u"Difficile"}}},
      {"fr", {u"High Scores", {u"Joueurs", u"Score", u"##"}, {u"Facile", u"Normal", u"Difficile"}}},
  };
  auto it = table.find(Settings::chosenLanguage);
  return it != table.end() ? it->second : table.at("en");
}

// Reads the option as a decimal number: "1" gives 1, "7" is held to 2, and any character that is
// not a digit gives 0.
int NewHighScore::currentDifficulty() {
  int d = 0;
  for (char c : Settings::difficulty) {
    if (c < '0' || c > '9') return 0;
    // The cap at 100 keeps a long row of digits from overflowing int; the clamp below brings it
    // into range.
    d = std::min(d * 10 + (c - '0'), 100);
  }
  return std::clamp(d, 0, difficulties - 1);
}

NewHighScore::NewHighScore(Vexilune& sp) : sp_(sp) {
  const bool tall = VexiluneMain::isIPHONE5;
  ArtLibrary::instance().populate(*this, "NewHighScore");
  gotoAndStop(tall ? 2 : 1);
  // The two layouts name their parts differently: if the chosen frame has no "mycontent", its
  // parts carry the suffix "2".
  const std::string sfx = frameChild("mycontent") ? "" : "2";
  artwork_ = numChildren() > 0 ? getChildAt(0) : nullptr;
  // The head is drawn by each table; the screen keeps only its backdrop and its buttons.
  if (auto content = frameChild("mycontent" + sfx)) content->parent()->removeChild(content);
  // A button the artwork lacks is replaced by an invisible one, so the code below can use the
  // pointers without checking them.
  auto button = [&](const std::string& name) {
    auto b = frameChild<NewButton>(name + sfx);
    if (!b) {
      b = make<NewButton>();
      b->setVisible(false);
    }
    return b;
  };
  locButt = button("local_mc");
  globButt = button("online_mc");
  prev = button("prev_mc");
  next = button("next_mc");
  backButt = make<BackButton>();
  backButt->setName("back_mc" + sfx);
  // The placed back button only lends its position; it is removed so that backButt alone is shown
  // there.
  if (auto placed = frameChild("back_mc" + sfx)) {
    backButt->setPosition(placed->x(), placed->y());
    placed->parent()->removeChild(placed);
  }
  addChild(backButt);
  globButt->deactivate();
  prev->setConfiguration(false, 0);
  next->setConfiguration(false, 1);
  globButt->setConfiguration(false, 3);
  locButt->setConfiguration(false, 2);
  backButt->on("interaction", [this](Event&) { leave(); });
  indi = currentDifficulty();
  on(events::kAddedToStage, [this](Event& e) {
    if (e.target == this) entered();
  });
  on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target == this) left();
  });
  setAlpha(0);
  locButt->on("interaction", [this](Event&) { showLocalTab(); });
  globButt->on("interaction", [this](Event&) { showOnlineTab(); });
  prev->on("interaction", [this](Event&) { page(-1); });
  next->on("interaction", [this](Event&) { page(1); });
  static const char* const kWords[] = {"Easy", "Normal", "Hard"};
  // All three tables must exist before showLocalTab below, since table() dereferences its slot.
  for (int i = 0; i < difficulties; ++i)
    regScores_[static_cast<std::size_t>(i)] = make<RegHighScore>(sp, kWords[i], *this);
  for (auto& t : regScores_) t->loadDayLeaders();
  showLocalTab();
}

NewHighScore::~NewHighScore() {
  if (fade_) fade_->stop();
}

// The back button is added after the table, so it lies above it and stays reachable.
void NewHighScore::putOnTop(RegHighScore& t) {
  addChild(t.self());
  addChild(backButt);
}

void NewHighScore::showLocalTab() {
  online = false;
  locButt->deactivate();
  RegHighScore& t = table(indi);
  // The Online button depends on the table being shown, not on whether some other table has its
  // list.
  if (t.onlineList()) globButt->activate();
  else globButt->deactivate();
  t.showLocal();
  putOnTop(t);
}

void NewHighScore::showOnlineTab() {
  globButt->deactivate();
  locButt->activate();
  online = true;
  RegHighScore& t = table(indi);
  t.showOnline();
  putOnTop(t);
  t.checkBanner();
}

void NewHighScore::page(int step) {
  RegHighScore& old = table(indi);
  if (old.parent() == this) removeChild(old.self());
  // Adding difficulties keeps the left side from going negative, as % would keep the sign: from 0
  // a step of -1 gives (0 - 1 + 3) % 3 = 2.
  indi = (indi + step + difficulties) % difficulties;
  RegHighScore& t = table(indi);
  // A table without an online list also ends the Online mode, so paging on from here stays on the
  // Local tab until Online is tapped again.
  if (!t.onlineList()) {
    globButt->deactivate();
    online = false;
    showLocalTab();
    return;
  }
  globButt->activate();
  if (online) showOnlineTab();
  else showLocalTab();
  t.checkBanner();
}

void NewHighScore::onlineLoaded(int ind) {
  // Only the button wakes up; the tab does not change. A list arriving for another table needs
  // nothing here, because page checks onlineList when it gets there.
  if (ind == indi) globButt->activate();
}

void NewHighScore::add(const Text& name, double score, double path, double time) {
  // Goes by the difficulty option and not by indi, which paging may have moved to another table.
  table(currentDifficulty()).add(name, score, path, time);
}

void NewHighScore::entered() {
  sp_.myTools().timer()->stopTimer2();
  indi = currentDifficulty();
  if (Stage* s = stage()) s->setFocus(self());
  online = false;
  // The old lists are dropped before the new requests, so a list from the last visit cannot make
  // the Online tab available.
  for (auto& t : regScores_) t->onlineList().reset();
  for (auto& t : regScores_) t->loadDayLeaders();
  // putOnTop only adds, so the table left over from the last visit has to be taken off here.
  for (auto& t : regScores_)
    if (t->parent() == this) removeChild(t);
  prev->activate();
  next->activate();
  locButt->setVisible(true);
  globButt->setVisible(true);
  globButt->deactivate();
  showLocalTab();
  Vexilune::menuStatus = "highScore";
  // A fade-out still running from leave is stopped and replaced, which also makes its finish
  // handler void.
  if (fade_) fade_->stop();
  fade_ = Tween::fade(self(), 1, kFadeSeconds);
}

void NewHighScore::leave() {
  if (fade_) fade_->stop();
  fade_ = Tween::fade(self(), 0, kFadeSeconds);
  // The handler holds the tween and the screen weakly, so a pending fade does not keep either of
  // them alive.
  std::weak_ptr<Tween> mine = fade_;
  std::weak_ptr<DisplayObject> me = self();
  fade_->once("motionFinish", [this, me, mine](Event&) {
    auto keep = me.lock();
    // keep is tested first because the members may not be touched once the screen is gone. A tween
    // that is no longer fade_ was replaced by a newer fade, and then the screen must stay. keep
    // also holds the screen through removeChild.
    if (!keep || mine.lock() != fade_) return;
    if (parent()) parent()->removeChild(keep);
    sp_.mainScreen();
  });
}

// Undoes the timer stop made in entered, however the screen came off the stage.
void NewHighScore::left() {
  sp_.myTools().timer()->continueTimer();
  dispatch("hiscoredone");
}
