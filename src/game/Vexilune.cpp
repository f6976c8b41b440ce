#include "game/Vexilune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/Hangman.h"
#include "game/MainContextMenu.h"
#include "game/OverBlur.h"
#include "game/RateScreen.h"
#include "game/Settings.h"
#include "game/ThemeInstance.h"
#include "game/VexiluneMain.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/results/PlayersDialog.h"
#include "game/results/ResultsDialog.h"
#include "game/results/WordDialog.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "highscore/NewHighScore.h"
#include "runtime/Inspector.h"
#include "runtime/Random.h"
#include "runtime/device/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"

using storage::Value;

namespace {

// The longest word drawn on the 960 and 1136 families (the 1066 family takes the longest row).
constexpr int kOldScreenLongestWord = DashRows::kLongestWord - 1;
// The storage objects of the saved game: on the 960 and 1136 families, and on the 1066 family.
constexpr const char* kSavedGameOld = "savedGame7";
constexpr const char* kSavedGameMiddle = "savedGame09";
// The random sequence starts somewhere different on every run: up to this many numbers are drawn
// and dropped, by the time of the start.
constexpr double kMostDiscarded = 500;
// How far the menu row reaches below the design height.
constexpr double kMenuRowSink = 14;
// The fades of the fader, and how dark it covers the board at the end of a game.
constexpr double kFadeSeconds = 0.8;
constexpr double kGameEndCover = 0.9;

// A piece of the play field from the background. Artwork without it gets a stand-in of the same
// class, kept out of the display tree, so the rules, the points and the saved game stay whole; the
// missing piece is named on standard error instead of silently switching a feature off.
template <typename T>
std::shared_ptr<T> pieceOf(Clip& background, const std::string& name) {
  if (auto piece = background.child<T>(name)) return piece;
  std::fprintf(stderr, "vexilune: %s has no %s; a hidden stand-in takes its place\n", background.name().c_str(),
               name.c_str());
  auto standIn = make<T>();
  standIn->artReady();
  return standIn;
}

}  // namespace

std::string Vexilune::menuStatus = "inGame";
int Vexilune::maxWordLen = DashRows::kLongestWord;
bool Vexilune::_is2PlayerGame = false;
bool Vexilune::finishedGame = false;

Vexilune::Vexilune(double width, double height, std::shared_ptr<DisplayObject> advertLayer)
    : width_(width), height_(height), advertLayer_(std::move(advertLayer)) {
  // Every storage object of the app stays out of device backups.
  storage::Storage::excludeFromBackup();
  device::Services::system().excludeStorageFromBackup();
  overlay_ = make<OverBlur>(*this);
  overlay_->setName("overlay");
  // The random sequence starts somewhere different on every run.
  int discard = static_cast<int>(std::fmod(Scheduler::instance().now(), kMostDiscarded));
  for (int i = 0; i < discard; ++i) Random::next();
  savedGame_ = storage::StorageObject::getLocal(ThemeInstance::oldScreen ? kSavedGameOld : kSavedGameMiddle);
  settings_ = make<Settings>(this);
  background_ = Settings::presentTheme ? Settings::presentTheme->background() : make<Clip>();
  menuRow = make<MenuRow>(*this);
  words_.reload(VexiluneMain::voc.get(), Settings::vocabulary);
  words_.write();
  device::Services::system().setAmbientAudioMode();
  RateScreen::initCheck();
  contextMenu_ = make<MainContextMenu>(*this);
  tools_ = make<ToolPanel>(*this);

  fader_ = make<Fader>(width_, height_);
  fader_->setName("fader");

  on(events::kAddedToStage, [this](Event&) {
    if (created_) return;
    created_ = true;
    doInit();
  });

  playField_ = make<Clip>();
  playField_->setName("playField");
  addChildAt(playField_, 0);
  if (ThemeInstance::oldScreen) maxWordLen = kOldScreenLongestWord;
  bindPlayField(background_);
  resetPlayField();
  // The dialog hands the stored names to the read-outs just bound. The word dialog comes after it,
  // so that on a language change it names the setter by the name the players dialog gave.
  playersDialog_ = make<PlayersDialog>(*this);
  wordDialog = make<WordDialog>(*this);
  menuRow->reset();
  round->setScore(1);
  score->setScore(0);
  on("newTheme", [this](Event&) { swapTheme(); });

  // What the headless runner's read-out shows of the round.
  probes_.set("word", [this] { return text::toUtf8(_activeWord); });
  probes_.set("category", [this] { return text::toUtf8(_activeCategory); });
  probes_.set("round", [this] { return std::to_string(round->score()); });
  probes_.set("points", [this] { return std::to_string(score->score()); });
  probes_.set("gallowsFrame", [this] { return std::to_string(hangman->currentFrame()); });
  probes_.set("stepping", [] { return std::string(Hangman::stepping ? "true" : "false"); });
  probes_.set("clock", [this] { return std::to_string(tools_->timer()->time()); });
  probes_.set("theme", [] { return Settings::theme; });
  probes_.set("rated", [] { return std::string(RateScreen::isRated() ? "true" : "false"); });
  probes_.set("rateCounter", [this] { return std::to_string(rateCounter_); });
}

Vexilune::~Vexilune() {
  if (rateScreen_) rateScreen_->dispose();
}

void Vexilune::bindPlayField(const std::shared_ptr<Clip>& background) {
  if (background_ && background_ != background) playField_->removeChild(background_);
  background_ = background;
  playField_->addChildAt(background, 0);
  hangman = pieceOf<Hangman>(*background, "hangman");
  tasten = pieceOf<LetterRows>(*background, "testen");
  dashrows = pieceOf<DashRows>(*background, "dashrows");
  playField_->addChild(menuRow);
  menuRow->setY(height_ - menuRow->rowHeight() + kMenuRowSink);
  score = pieceOf<Score>(*background, "score_mc");
  round = pieceOf<Round>(*background, "round_mc");
  play1Score = pieceOf<A2Score>(*background, "player1Score");
  play2Score = pieceOf<A2Score>(*background, "player2Score");
}

void Vexilune::resetPlayField() {
  hangman->reset(this);
  tasten->reset(this);
  dashrows->reset(this);
}

void Vexilune::doInit() {
  if (advertLayer_) addChildAt(advertLayer_, std::min(1, numChildren()));
  if (std::optional<SavedGame> saved = SavedGame::load(*savedGame_)) {
    replay(false, &*saved);
  } else {
    // Nothing stored, or a game that does not fit (set aside by load): start anew.
    savedGame_->clear();  // deletes the file; a failed delete is told by the storage
    replay();
  }
  ++rateCounter_;
}

MenuRow::Phase Vexilune::boardPhase() const {
  if (hangman->hanged()) return _is2PlayerGame ? MenuRow::Phase::WordEnded : MenuRow::Phase::GameOver;
  DashRow* row = dashrows->current();
  return row && row->solved() ? MenuRow::Phase::WordEnded : MenuRow::Phase::Guessing;
}

// ---- Players ----

void Vexilune::setActivePlayer1(const Text& n) {
  player1_ = n;
  play1Score->setMyName(n);
}

void Vexilune::setActivePlayer2(const Text& n) {
  player2_ = n;
  play2Score->setMyName(n);
}

// ---- Rounds ----

void Vexilune::layWord() {
  try {
    dashrows->init(static_cast<int>(_activeWord.size()), _activeWord);
  } catch (const std::length_error&) {
    // Only artwork with fewer rows than the longest word: the word goes unshown, as it cannot be.
    std::fprintf(stderr, "vexilune: the word rows of %s hold no word of %zu letters\n", background_->name().c_str(),
                 _activeWord.size());
  }
}

void Vexilune::showOverlay(int type) {
  overlay_->recreate(*playField_, type);
  addChild(overlay_);
  fader_->hide();
  addChild(fader_);
}

void Vexilune::deriveFaults() {
  if (DashRow* row = dashrows->current()) row->countFaults(*tasten);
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
    turns_.newGame();
  }
  // The board of the word that ended is kept before it is reset for the next one.
  if (_is2PlayerGame && !old) turns_.beginTurn(continuePlay ? std::optional(savedState()) : std::nullopt);
  hangman->reset(this);
  tasten->reset(this);
  tasten->basic();
  menuRow->reset();
  if (old) {
    hangman->setStatuss((*old)[Slot::Gallows]);
    tasten->setStatuss((*old)[Slot::Keys]);
  } else {
    if (!continuePlay) {
      round->setScore(1);
      score->setScore(0);
    }
    hangman->diff = Settings::difficulty;
  }
  turns_.showReadouts();
  if (_is2PlayerGame && !old) {
    turns_.askForWord();
    ++rateCounter_;
    playField_->addChild(tools_);
    tools_->setInfoMessy(_activeCategory);
    return;
  }
  if (!old) {
    Text category;
    _activeWord = words_.choose(VexiluneMain::voc.get(), Settings::vocabulary, maxWordLen, category);
    _activeCategory = category;
    _activeSubCategory = Text(u"-");
  }
  layWord();
  if (old) {
    dashrows->setStatuss(_activeWord, (*old)[Slot::WordRow]);
    deriveFaults();
    // The row offers what the restored board allows, whatever the saved row claims.
    menuRow->setStatuss((*old)[Slot::MenuRow], boardPhase());
  }
  tools_->timer()->startTimer(0, old ? (*old)[Slot::Clock].asNumber(0) : 0);
  showOverlay(OverBlur::kStart);
  inited_ = true;
  rateCheck();
  if (old) {
    play1Score->setStatus((*old)[Slot::Player1Score]);
    play2Score->setStatus((*old)[Slot::Player2Score]);
    round->setStatus((*old)[Slot::Round]);
    score->setStatus((*old)[Slot::Points]);
  }
  ++rateCounter_;
  playField_->addChild(tools_);
  tools_->setInfoMessy(_activeCategory);
}

void Vexilune::wordsDone() {
  turns_.wordEntered();
  layWord();
  tools_->timer()->startTimer(0, 0);
  showOverlay(OverBlur::kStart);
  tools_->setInfoMessy(_activeCategory);
  inited_ = true;
  // The counter grew when the dialog was put up, so two players are asked with their 6th word.
  rateCheck();
}

void Vexilune::rateCheck() {
  // The prompt comes with the 7th word after the start (a restored word counts as the first), then
  // with every 6th.
  constexpr int kDue = 7;
  if (RateScreen::isRated() || VexiluneMain::fullVersion || rateCounter_ < kDue) return;
  showRateScreen();
  rateCounter_ = 1;
}

void Vexilune::gameEnd() {
  if (!finishedGame) tools_->timer()->stopTimer2();
  finishedGame = true;
  fader_->setAlpha(0);
  addChild(fader_);
  std::weak_ptr<Vexilune> self = std::static_pointer_cast<Vexilune>(shared_from_this());
  fader_->fadeTo(kGameEndCover, kFadeSeconds)->once("motionFinish", [self](Event&) {
    if (auto s = self.lock()) s->showResults();
  });
}

void Vexilune::showResults() {
  if (results_) results_->dispose();
  results_ = make<ResultsDialog>(*this);
  results_->once("resultsDone", [this](Event&) {
    savedGame_->clear();
    inited_ = false;
    results_->dispose();
    menuRow->continueState(false, false);
  });
  results_->setScale(ResultsDialog::kShownScale);
  results_->setPosition(width_ / 2, height_ / 2);
  addChild(results_);
}

// ---- Saved game ----

SavedGame Vexilune::savedState() const {
  using Slot = SavedGame::Slot;
  SavedGame s;
  s[Slot::TwoPlayerGame] = Value(_is2PlayerGame);
  s[Slot::Category] = Value(_activeCategory);
  s[Slot::SubCategory] = Value(_activeSubCategory);
  s[Slot::Word] = Value(_activeWord);
  s[Slot::Player1Active] = Value(_isActivePlayer1);
  s[Slot::Gallows] = hangman->statuss();
  s[Slot::Keys] = tasten->statuss();
  s[Slot::MenuRow] = menuRow->statuss();
  s[Slot::WordRow] = dashrows->statuss();
  s[Slot::Clock] = Value(tools_->timer()->time());
  s[Slot::Player1Score] = play1Score->status();
  s[Slot::Player2Score] = play2Score->status();
  s[Slot::Round] = round->status();
  s[Slot::Points] = score->status();
  return s;
}

void Vexilune::saveGame() {
  std::optional<SavedGame> state = turns_.toSave();
  if (!state) {
    // A new two-player game before its first word: the game given up for it is not resumed.
    savedGame_->clear();
    return;
  }
  state->saveTo(*savedGame_);
  // A failed write is told by the storage; the game plays on and is saved again when it next loses
  // the focus.
  static_cast<void>(savedGame_->flush());
}

// ---- Theme ----

void Vexilune::swapTheme() {
  ThemeInstance* theme = Settings::presentTheme;
  if (!theme || !theme->background()) return;
  // The menu row is no part of the background: it stays as it is.
  Value p1 = play1Score->status();
  Value p2 = play2Score->status();
  Value h = hangman->statuss();
  Value k = tasten->statuss();
  bool wordLaid = dashrows->current() && !_activeWord.empty();
  Value d = wordLaid ? dashrows->statuss() : Value();
  Value sc = score->status();
  Value rd = round->status();
  bindPlayField(theme->background());
  resetPlayField();
  play1Score->setStatus(p1);
  play2Score->setStatus(p2);
  hangman->setStatuss(h);
  if (LetterRows::validStatuss(k)) tasten->setStatuss(k);
  // Before the first word is laid there is nothing to lay again.
  if (wordLaid) {
    layWord();
    if (DashRows::validStatuss(_activeWord, d)) dashrows->setStatuss(_activeWord, d);
    deriveFaults();
  }
  score->setStatus(sc);
  round->setStatus(rd);
  // The names are drawn on the new read-outs before the guesser's is highlighted.
  setActivePlayer1(player1_);
  setActivePlayer2(player2_);
  turns_.showReadouts();
  playField_->addChild(tools_);
}

// ---- Screens and focus ----

void Vexilune::mainScreen(bool noFade) {
  menuStatus = "mainScreen";
  if (Stage* s = stage()) s->setFocus(shared_from_this());
  // A fade would show a hidden cover, which then caught every tap until it ended.
  if (!noFade && fader_->visible()) fader_->fadeTo(0, kFadeSeconds, true);
}

void Vexilune::showRateScreen() {
  constexpr double kCover = 0.7;
  if (rateScreen_) return;  // one prompt at a time
  fader_->showAt(kCover);
  addChild(fader_);
  rateScreen_ = make<RateScreen>(*this);
  rateScreen_->once("rateDone", [this](Event&) {
    // Sent while the prompt is taken off: the display list keeps it alive to the end of that.
    rateScreen_->dispose();
    rateScreen_.reset();
    fader_->hide();
  });
  rateScreen_->setScale(RateScreen::kScale);
  rateScreen_->setPosition(width_ / 2, height_ / 2);
  addChild(rateScreen_);
}

void Vexilune::showContext() {
  if (menuStatus != "inGame" && menuStatus != "mainScreen") return;
  // The fader catches the taps around the menu; a tap closes it.
  fader_->showAt(0);
  addChild(fader_);
  if (faderTap_) fader_->off(faderTap_);
  faderTap_ = fader_->on(events::kClick, [this](Event&) { closeContext(); });
  // A menu still sliding out (its entry's screen already gone again) comes up anew: it shows
  // itself when it is added to the stage.
  if (contextMenu_->parent() == this) removeChild(contextMenu_);
  contextMenu_->setPosition(width_ / 2, height_);
  addChild(contextMenu_);
}

void Vexilune::closeContext() {
  if (faderTap_) fader_->off(faderTap_);
  faderTap_ = 0;
  contextMenu_->close();
  // The menu puts the game back in front when it has left, unless an entry brought up a screen.
  if (menuStatus == "mainContext") fader_->setVisible(false);
}

void Vexilune::showSettings() {
  constexpr double kScreenScale = Settings::kShownScale;
  fader_->fadeTo(0.9, 0.6);
  settings_->setScale(kScreenScale);
  settings_->redrawBase();  // drawn at the first opening; centred with the window
  Rect b = settings_->localBounds();
  settings_->setPosition((width_ - (b.x + b.right()) * kScreenScale) / 2,
                         (height_ - (b.y + b.bottom()) * kScreenScale) / 2);
  addChild(settings_);
  contextMenu_->close();
}

void Vexilune::showPlayersDialog() {
  fader_->setVisible(true);
  playersDialog_->setScale(PlayersDialog::kScale);
  playersDialog_->setPosition(width_ / 2, height_ / 2);
  addChild(playersDialog_);
}


NewHighScore& Vexilune::highScore() {
  // Its tables, their score-server clients and the HTTP service wait for the first showing.
  if (!highScore_) {
    highScore_ = make<NewHighScore>(*this);
    highScore_->setName("highScore");
  }
  return *highScore_;
}

void Vexilune::showHighScore() {
  fader_->fadeTo(0.9, 0.6);
  highScore();
  highScore_->setScale(1.3);
  highScore_->setPosition(width_ / 2, height_ / 2 + 10);
  contextMenu_->close();
  addChild(highScore_);
}

// The menu is already closing. Both choices run over the game and end in it.
void Vexilune::chooseWords() { settings_->chooseWords(); }

void Vexilune::chooseLetterCase() { settings_->chooseLetterCase(); }

void Vexilune::pauseIt() {
  overlay_->recreate(*playField_, OverBlur::kPause);
  addChild(overlay_);
}

void Vexilune::focusIn() {
  // While the overlay is up the clock must stand still, so coming back to the app does not restart
  // it then.
  bool overlayShown = overlay_ && overlay_->parent() == this;
  if ((menuStatus == "mainScreen" || menuStatus == "inGame") && !overlayShown) tools_->timer()->continueTimer();
  device::Services::system().setAmbientAudioMode();
}

void Vexilune::focusOut() {
  if (inited_) saveGame();
  words_.write();
  tools_->timer()->stopTimer2();
}
