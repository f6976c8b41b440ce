// RegHighScore: the score table of one difficulty as the high-score screen shows it. It keeps
// the table's lists and own entries (`ScoreStore`) and shows them in three layers: the table's
// head (title, difficulty name and column heads in the interface language), the scroll list that
// the three tables share (33 pooled `HiscoreElement` rows, taken over by the table that is shown),
// and its own-entry banner, which covers the own row while it is in view and otherwise waits at
// the list's top or bottom edge. The banner is placed whenever the list is drawn and on every
// frame while the list moves, so a still screen costs nothing. While the list moves, an opaque
// picture of the window lies under it, so nothing beneath the list is painted again each frame.
#pragma once

#include <memory>
#include <string>

#include "highscore/ScoreServerConfig.h"
#include "highscore/ScoreStore.h"
#include "highscore/ScoreTableLink.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/events/EventDispatcher.h"

class HiscoreElement;
class ScoreServerClient;
class HiscoreElementMarked;
class NewHighScore;
class ScrollBox;
class Vexilune;

class RegHighScore : public Sprite, public ScoreTableLink {
 public:
  static constexpr int kPoolRows = 33;
  // The list's view height on the normal and the tall layout, and the fewest rows it shows.
  static constexpr double kListHeight = 470, kTallListHeight = 565;
  static constexpr int kMinRows = 11, kTallMinRows = 13;

  // `sp`: the controller (its "newLanguage" relabels the table); `diff`: "Easy", "Normal" or
  // "Hard"; `dial`: the screen, whose Online flag picks the list shown.
  RegHighScore(Vexilune& sp, const std::string& diff, NewHighScore& dial);
  ~RegHighScore() override;

  ScoreStore& store() { return store_; }
  const ScoreStore& store() const { return store_; }
  // What the score-server client reads and changes of the table.
  const std::string& objname() const override { return store_.objname(); }
  int indi() const override { return store_.indi(); }
  std::optional<List>& onlineList() override { return store_.onlineList; }
  std::optional<Row>& lastHighscore() override { return store_.lastHighscore; }
  void onlineLoaded(int indi) override;
  // The score server the tables talk to (the build's settings unless a test sets another).
  static ScoreServerConfig& serverConfig();
  ScoreServerClient& client() const { return *client_; }

  // The list of the shown tab (none on the Online tab before a reply), and its own entry.
  const ScoreStore::List* myList() const;
  const ScoreStore::Row* myLastHighscore() const;

  // Files a finished game in the local list (see ScoreStore::add) and sends it to the score
  // server when a session is held.
  void add(const Text& name, double score, double path, double time);
  // Asks the score server for the online list; the screen hears of it through onlineLoaded.
  void loadDayLeaders();
  void refreshLanguage();

  void showLocal();
  void showOnline();
  void checkBanner();
  void setBannerCorr(HiscoreElement* row);
  HiscoreElement* getBannerCorr() const;
  // Places the banner by its bound row and the list's edges.
  void placeBanner();

  HiscoreElementMarked& banner() const { return *banner_; }
  Clip& content() const { return *content_; }
  // The list the tables share, made by the first table; `releaseShared` lets it go (tests).
  static const std::shared_ptr<ScrollBox>& scrollBox();
  static void releaseShared();

 private:
  void entered();
  void resetBanner();
  void showTab();
  // Places the banner now and on every frame while the list moves; `touched`: a finger set it
  // moving, so the backing goes under it.
  void followList(bool touched = false);
  void showBacking(bool on);
  int minRows() const;
  double listTop() const;

  NewHighScore& dial_;
  ScoreStore store_;
  std::unique_ptr<ScoreServerClient> client_;
  std::shared_ptr<Clip> content_;
  std::shared_ptr<HiscoreElementMarked> banner_;
  std::weak_ptr<DisplayObject> bannerCorr_;
  // While the list moves: an opaque picture of the window under it, so the compositor need not
  // paint the board, the fader and the window beneath the list on every frame.
  std::shared_ptr<Bitmap> backing_ = make<Bitmap>(nullptr, true);
  std::shared_ptr<BitmapData> backingData_;
  double backingScale_ = 0;
  ListenerId frame_ = 0;
  Subscription language_, listPress_;
};
