#include "game/Vexilune.h"

#include <algorithm>
#include <cmath>

#include "game/Hangman.h"
#include "game/OverBlur.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/VexiluneMain.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/Inspector.h"
#include "runtime/Random.h"
#include "runtime/device/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"

using storage::Value;

std::string Vexilune::menuStatus = "inGame";
int Vexilune::maxWordLen = 12;
bool Vexilune::_is2PlayerGame = false;
bool Vexilune::finishedGame = false;

Vexilune::Vexilune(double width, double height, std::shared_ptr<DisplayObject> advertLayer)
    : width_(width), height_(height), advertLayer_(std::move(advertLayer)) {
  // Every storage object of the app stays out of device backups.
  storage::Storage::excludeFromBackup();
  device::Services::system().excludeStorageFromBackup();
  overlay_ = make<OverBlur>(this);
  overlay_->setName("overlay");
  // The random sequence starts somewhere different on every run.
  int discard = static_cast<int>(std::fmod(Scheduler::instance().now(), 500.0));
  for (int i = 0; i < discard; ++i) Random::next();
  savedGame_ = storage::StorageObject::getLocal(ThemeInstance::oldScreen ? "savedGame7" : "savedGame09");
  settings_ = make<Settings>(this);
  background_ = Settings::presentTheme ? Settings::presentTheme->background() : make<Clip>();
  play1Score = background_->child<A2Score>("player1Score");
  play2Score = background_->child<A2Score>("player2Score");
  menuRow = make<MenuRow>(this);
  words_.reload(VexiluneMain::voc.get(), Settings::vocabulary);
  words_.write();
  device::Services::system().setAmbientAudioMode();
  tools_ = make<ToolPanel>(this);

  // The fader: one black opaque bitmap stretched to the design size. It catches taps while
  // visible, also at alpha 0 (hit-testing ignores alpha).
  fader_ = make<Sprite>();
  fader_->setName("fader");
  auto black = make<Bitmap>(std::make_shared<BitmapData>(8, 8, false, 0xFF000000));
  black->setScaleX(width_ / 8);
  black->setScaleY(height_ / 8);
  fader_->addChild(black);
  fader_->setAlpha(0);
  fader_->setVisible(false);

  on(events::kAddedToStage, [this](Event&) {
    if (created_) return;
    created_ = true;
    doInit();
  });

  playField_ = make<Clip>();
  playField_->setName("playField");
  addChildAt(playField_, 0);
  if (ThemeInstance::oldScreen) maxWordLen = 11;
  bindPlayField(background_);
  resetPlayField();
  if (round) round->setScore(1);
  if (score) score->setScore(0);
  on("newTheme", [this](Event&) { swapTheme(); });

  // What the headless runner's read-out shows of the round.
  Inspector::setProbe("word", [this] { return text::toUtf8(_activeWord); });
  Inspector::setProbe("category", [this] { return text::toUtf8(_activeCategory); });
  Inspector::setProbe("round", [this] { return round ? std::to_string(round->score()) : std::string(); });
  Inspector::setProbe("points", [this] { return score ? std::to_string(score->score()) : std::string(); });
  Inspector::setProbe("gallowsFrame",
                      [this] { return hangman ? std::to_string(hangman->currentFrame()) : std::string(); });
  Inspector::setProbe("stepping", [] { return std::string(Hangman::stepping ? "true" : "false"); });
  Inspector::setProbe("clock", [this] { return std::to_string(tools_->timer()->time()); });
  Inspector::setProbe("theme", [] { return Settings::theme; });
}

Vexilune::~Vexilune() {
  for (const char* p : {"word", "category", "round", "points", "gallowsFrame", "stepping", "clock", "theme"})
    Inspector::removeProbe(p);
}

void Vexilune::bindPlayField(const std::shared_ptr<Clip>& background) {
  if (background_ && background_ != background) playField_->removeChild(background_);
  background_ = background;
  playField_->addChildAt(background, 0);
  hangman = background->child<Hangman>("hangman");
  tasten = background->child<LetterRows>("testen");
  dashrows = background->child<DashRows>("dashrows");
  playField_->addChild(menuRow);
  menuRow->setY(height_ - menuRow->rowHeight() + 14);
  score = background->child<Score>("score_mc");
  round = background->child<Round>("round_mc");
  play1Score = background->child<A2Score>("player1Score");
  play2Score = background->child<A2Score>("player2Score");
}

void Vexilune::resetPlayField() {
  if (hangman) hangman->reset(this);
  if (tasten) tasten->reset(this);
  if (dashrows) dashrows->reset(this);
  menuRow->reset();
}

void Vexilune::doInit() {
  if (advertLayer_) addChildAt(advertLayer_, std::min(1, numChildren()));
  if (std::optional<SavedGame> saved = SavedGame::load(*savedGame_)) {
    replay(false, &*saved);
  } else {
    // Nothing stored, or something that does not fit the game: start anew.
    savedGame_->clear();
    savedGame_->flush();
    replay();
  }
  ++rateCounter_;
}

// ---- Players ----

void Vexilune::setActivePlayer1(const Text& n) {
  player1_ = n;
  if (play1Score) play1Score->setMyName(n);
}

void Vexilune::setActivePlayer2(const Text& n) {
  player2_ = n;
  if (play2Score) play2Score->setMyName(n);
}

// ---- Rounds ----

void Vexilune::showReadouts() {
  bool two = _is2PlayerGame;
  if (score) score->setVisible(!two);
  if (round) round->setVisible(!two);
  if (play1Score) play1Score->setVisible(two);
  if (play2Score) play2Score->setVisible(two);
  if (two) {
    if (play1Score) play1Score->setActive(!_isActivePlayer1);
    if (play2Score) play2Score->setActive(_isActivePlayer1);
  }
}

void Vexilune::layWord() {
  if (!dashrows) return;
  try {
    dashrows->init(static_cast<int>(_activeWord.size()), _activeWord);
  } catch (const std::length_error&) {
    // Never reached: the word choice and the word dialog keep words within the rows.
  }
}

void Vexilune::showOverlay(int type) {
  overlay_->recreate(*playField_, type);
  addChild(overlay_);
  fader_->setAlpha(0);
  fader_->setVisible(false);
  addChild(fader_);
}

void Vexilune::deriveFaults() {
  // The misses of the word: the used keys whose letter is in no slot.
  if (!dashrows || !tasten || !dashrows->current()) return;
  DashRow* row = dashrows->current();
  int misses = 0;
  for (const auto& key : tasten->letters()) {
    if (key->enabled()) continue;
    bool inWord = false;
    for (const auto& slot : row->slots()) inWord = slot->matches(key->myLetter(), true) || inWord;
    if (!inWord) ++misses;
  }
  row->setFaults(misses);
}

void Vexilune::replay(bool continuePlay, const SavedGame* old) {
  using Slot = SavedGame::Slot;
  finishedGame = false;
  if (old) {
    _is2PlayerGame = (*old)[Slot::TwoPlayerGame].asBool();
    _activeCategory = (*old)[Slot::Category].asText();
    _activeSubCategory = (*old)[Slot::SubCategory].asText();
    _activeWord = (*old)[Slot::Word].asText();
    _isActivePlayer1 = (*old)[Slot::Player1Active].asBool();
  } else if (!continuePlay) {
    // Two-player games need the word dialog to set each word; until it is there a new game is
    // always a one-player game.
    _is2PlayerGame = false;
    _isActivePlayer1 = true;
  }
  if (hangman) hangman->reset(this);
  if (tasten) {
    tasten->reset(this);
    tasten->basic();
  }
  menuRow->reset();
  if (old) {
    if (hangman) hangman->setStatuss((*old)[Slot::Gallows]);
    if (tasten) tasten->setStatuss((*old)[Slot::Keys]);
    menuRow->setStatuss((*old)[Slot::MenuRow]);
  } else {
    if (!continuePlay) {
      if (round) round->setScore(1);
      if (score) score->setScore(0);
    }
    if (hangman) hangman->diff = Settings::difficulty;
  }
  showReadouts();
  if (!old) {
    Text category;
    _activeWord = words_.choose(VexiluneMain::voc.get(), Settings::vocabulary, maxWordLen, category);
    _activeCategory = category;
    _activeSubCategory = Text(u"-");
  }
  layWord();
  if (old) {
    if (dashrows) dashrows->setStatuss(_activeWord, (*old)[Slot::WordRow]);
    deriveFaults();
  }
  tools_->timer()->startTimer(0, old ? (*old)[Slot::Clock].asNumber(0) : 0);
  showOverlay(0);
  inited_ = true;
  if (old) {
    if (play1Score) play1Score->setStatus((*old)[Slot::Player1Score]);
    if (play2Score) play2Score->setStatus((*old)[Slot::Player2Score]);
    if (round) round->setStatus((*old)[Slot::Round]);
    if (score) score->setStatus((*old)[Slot::Points]);
  }
  ++rateCounter_;
  playField_->addChild(tools_);
  tools_->setInfoMessy(_activeCategory);
}

void Vexilune::gameEnd() {
  if (!finishedGame) tools_->timer()->stopTimer2();
  finishedGame = true;
  faderFadeFromZero(0.9, 0.8);
  std::weak_ptr<Vexilune> self = std::static_pointer_cast<Vexilune>(shared_from_this());
  faderTween_->once("motionFinish", [self](Event&) {
    auto s = self.lock();
    if (!s) return;
    // The results dialog takes over here once it exists; what follows is what its closing does.
    s->savedGame_->clear();
    s->savedGame_->flush();
    s->inited_ = false;
    s->menuRow->continueState(false, false);
    s->mainScreen();
  });
}

// ---- Saved game ----

SavedGame Vexilune::savedState() const {
  using Slot = SavedGame::Slot;
  auto arrayOr = [](const auto& part, auto get) { return part ? get(part) : Value(Value::Array{}); };
  SavedGame s;
  s[Slot::TwoPlayerGame] = Value(_is2PlayerGame);
  s[Slot::Category] = Value(_activeCategory);
  s[Slot::SubCategory] = Value(_activeSubCategory);
  s[Slot::Word] = Value(_activeWord);
  s[Slot::Player1Active] = Value(_isActivePlayer1);
  s[Slot::Gallows] = arrayOr(hangman, [](auto& p) { return p->statuss(); });
  s[Slot::Keys] = arrayOr(tasten, [](auto& p) { return p->statuss(); });
  s[Slot::MenuRow] = menuRow->statuss();
  s[Slot::WordRow] = arrayOr(dashrows, [](auto& p) { return p->statuss(); });
  s[Slot::Clock] = Value(tools_->timer()->time());
  s[Slot::Player1Score] = arrayOr(play1Score, [](auto& p) { return p->status(); });
  s[Slot::Player2Score] = arrayOr(play2Score, [](auto& p) { return p->status(); });
  s[Slot::Round] = arrayOr(round, [](auto& p) { return p->status(); });
  s[Slot::Points] = arrayOr(score, [](auto& p) { return p->status(); });
  return s;
}

void Vexilune::saveGame() {
  savedState().saveTo(*savedGame_);
  savedGame_->flush();
}

// ---- Theme ----

void Vexilune::swapTheme() {
  ThemeInstance* theme = Settings::presentTheme;
  if (!theme || !theme->background()) return;
  Value p1 = play1Score ? play1Score->status() : Value();
  Value p2 = play2Score ? play2Score->status() : Value();
  Value h = hangman ? hangman->statuss() : Value();
  Value k = tasten ? tasten->statuss() : Value();
  bool wordLaid = dashrows && dashrows->current() && !_activeWord.empty();
  Value d = wordLaid ? dashrows->statuss() : Value();
  Value m = menuRow->statuss();
  Value sc = score ? score->status() : Value();
  Value rd = round ? round->status() : Value();
  bindPlayField(theme->background());
  resetPlayField();
  if (play1Score && A2Score::validStatus(p1)) play1Score->setStatus(p1);
  if (play2Score && A2Score::validStatus(p2)) play2Score->setStatus(p2);
  if (hangman && Hangman::validStatuss(h)) hangman->setStatuss(h);
  if (tasten && LetterRows::validStatuss(k)) tasten->setStatuss(k);
  // Before the first word is laid there is nothing to lay again.
  if (wordLaid) {
    layWord();
    if (DashRows::validStatuss(_activeWord, d)) dashrows->setStatuss(_activeWord, d);
    deriveFaults();
  }
  menuRow->setStatuss(m);
  if (score && Score::validStatus(sc)) score->setStatus(sc);
  if (round && Round::validStatus(rd)) round->setStatus(rd);
  showReadouts();
  setActivePlayer1(player1_);
  setActivePlayer2(player2_);
  if (_is2PlayerGame) {
    if (play1Score) play1Score->setActive(!_isActivePlayer1);
    if (play2Score) play2Score->setActive(_isActivePlayer1);
  }
  playField_->addChild(tools_);
}

// ---- Screens and focus ----

void Vexilune::faderFadeTo(double target, double seconds, bool hideAtEnd) {
  if (faderTween_) faderTween_->stop();
  fader_->setVisible(true);
  faderTween_ = Tween::fade(fader_, target, seconds, hideAtEnd);
}

void Vexilune::faderFadeFromZero(double target, double seconds) {
  fader_->setAlpha(0);
  addChild(fader_);
  faderFadeTo(target, seconds);
}

void Vexilune::faderShowAt(double target) {
  if (faderTween_) faderTween_->stop();
  faderTween_.reset();
  fader_->setAlpha(target);
  fader_->setVisible(true);
  addChild(fader_);
}

void Vexilune::mainScreen(bool noFade) {
  menuStatus = "mainScreen";
  if (Stage* s = stage()) s->setFocus(shared_from_this());
  if (!noFade) faderFadeTo(0, 0.8, true);
}

void Vexilune::showContext() {
  if (menuStatus != "inGame" && menuStatus != "mainScreen") return;
  // The fader catches the taps around the menu; a tap closes it.
  faderShowAt(0);
  if (faderTap_) fader_->off(faderTap_);
  faderTap_ = fader_->on(events::kClick, [this](Event&) { closeContext(); });
  menuStatus = "mainContext";
}

void Vexilune::closeContext() {
  if (faderTap_) fader_->off(faderTap_);
  faderTap_ = 0;
  if (menuStatus == "mainContext") {
    fader_->setVisible(false);
    // The menu, leaving while the state still says so, puts the game back in front.
    menuStatus = "inGame";
  }
}

void Vexilune::pauseIt() {
  overlay_->recreate(*playField_, 1);
  addChild(overlay_);
}

void Vexilune::focusIn() {
  bool overlayShown = overlay_ && overlay_->parent() == this;
  if ((menuStatus == "mainScreen" || menuStatus == "inGame") && !overlayShown) tools_->timer()->continueTimer();
  device::Services::system().setAmbientAudioMode();
}

void Vexilune::focusOut() {
  if (inited_) saveGame();
  words_.write();
  tools_->timer()->stopTimer2();
}
