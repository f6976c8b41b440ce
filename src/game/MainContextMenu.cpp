#include "game/MainContextMenu.h"

#include <cstdio>

#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/context/ContextMenuHelp.h"
#include "game/context/ContextMenuHelp2.h"
#include "game/context/ContextMenuHighscore.h"
#include "game/context/ContextMenuNewGame.h"
#include "game/context/ContextMenuPause.h"
#include "game/context/ContextMenuSettings.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

namespace {

constexpr const char* kSymbol = "MainContextMenu";
// The label clips, one per interface language.
constexpr const char* kLabelCodes[] = {"de", "en", "es", "it", "fr"};
// Sliding in and fading in, and both at once on the way out.
constexpr double kSlideInSeconds = 0.29;
constexpr double kFadeInSeconds = 0.19;
constexpr double kOutSeconds = 0.4;

bool isMenuKey(int code) {
  return code == keys::kMenu || code == MainContextMenu::kMenuKeyAlt || code == keys::kBack || code == keys::kLeft;
}

// The button of an entry, made of its place in the artwork. Artwork without it gets a button of the
// same class that is never shown, so every entry exists; what is missing is named on standard error.
template <typename T>
std::shared_ptr<ResultButton> entryButton(Clip& menu, const std::string& name) {
  if (auto b = ResultButton::adoptChild<T>(menu, name)) return b;
  std::fprintf(stderr, "vexilune: %s has no %s; a hidden stand-in takes its place\n", kSymbol, name.c_str());
  auto empty = make<Clip>();
  return make<T>(ResultButton::Adopt{}, *empty);
}

}  // namespace

MainContextMenu::MainContextMenu(Vexilune& sp) : sp_(sp) {
  ArtLibrary::instance().populate(*this, kSymbol);
  setName("contextMenu");
  artHeight_ = ArtLibrary::instance().symbolBox(kSymbol).height;
  sp_.on("newLanguage", [this](Event&) { applyLanguage(); });
  on(events::kAddedToStage, [this](Event&) { shown(); });
  on(events::kRemovedFromStage, [this](Event&) {
    stageDown_.reset();
    stageUp_.reset();
  });
  setAlpha(0);
  buttons_ = {entryButton<ContextMenuNewGame>(*this, "newGame_mc"),
              entryButton<ContextMenuHelp>(*this, "newGamenew_mc"),
              entryButton<ContextMenuHelp2>(*this, "newGamenewnew_mc"),
              entryButton<ContextMenuHighscore>(*this, "highscore_mc"),
              entryButton<ContextMenuSettings>(*this, "settings_mc"),
              entryButton<ContextMenuPause>(*this, "pause_mc")};
  for (int i = 0; i < kEntries; ++i)
    buttons_[static_cast<size_t>(i)]->on("interaction", [this, i](Event&) { chosen(static_cast<Entry>(i)); });
  for (size_t i = 0; i < labels_.size(); ++i) labels_[i] = getChildByName(kLabelCodes[i]);
  // The menu takes the keys while it has the focus; the stage's listeners catch them when another
  // object has it.
  on(events::kKeyDown, [this](Event& e) { key(e); });
  on(events::kKeyUp, [this](Event& e) { key(e); });
  setScale(sp_.width() / kArtWidth);
  applyLanguage();
}

MainContextMenu::~MainContextMenu() = default;

void MainContextMenu::applyLanguage() {
  for (size_t i = 0; i < labels_.size(); ++i) {
    if (!labels_[i]) continue;
    labels_[i]->setMouseEnabled(false);
    labels_[i]->setVisible(Settings::chosenLanguage == kLabelCodes[i]);
  }
  setVisible(true);
}

std::string MainContextMenu::shownLabels() const {
  std::string out;
  for (size_t i = 0; i < labels_.size(); ++i)
    if (labels_[i] && labels_[i]->visible()) out += kLabelCodes[i];
  return out;
}

double MainContextMenu::restingY() const { return sp_.height() - artHeight_ * scaleY(); }

void MainContextMenu::shown() {
  if (slide_) slide_->stop();
  if (fade_) fade_->stop();
  closing_ = false;
  slidOut_ = false;
  held_.clear();
  Vexilune::menuStatus = "mainContext";
  listenToStageKeys();
  if (Stage* s = stage()) s->setFocus(self());
  slide_ = Tween::start(self(), Tween::Prop::Y, y(), restingY(), kSlideInSeconds, Ease::RegularOut);
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
}

void MainContextMenu::close() {
  if (!onStage()) return;
  closing_ = true;
  if (slide_) slide_->stop();
  slide_ = Tween::start(self(), Tween::Prop::Y, y(), sp_.height() + 1, kOutSeconds, Ease::RegularIn);
  slide_->once("motionFinish", [this](Event&) { left(); });
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kOutSeconds, Ease::Linear);
}

void MainContextMenu::left() {
  slidOut_ = true;
  Stage* s = sp_.stage();
  bool hadFocus = s && (!s->focus() || s->focus().get() == this);
  if (Vexilune::menuStatus == "mainContext") {
    // No entry brought up another screen: back to the board. The fader was hidden when the menu
    // was closed, so there is nothing to fade (a fade would show it and catch taps meanwhile).
    Vexilune::menuStatus = "inGame";
    sp_.mainScreen(!sp_.fader()->visible());
  }
  if (held_.empty()) {
    takeOff();
  } else if (hadFocus && s) {
    // A key that closed the menu is still down: the menu stays, out of sight below the screen
    // and with the focus, until that key's key-up has come to it.
    s->setFocus(self());
  }
}

void MainContextMenu::takeOff() {
  closing_ = false;
  slidOut_ = false;
  // Focus the controller only while the menu still holds the focus: a screen that an entry brought
  // up may have taken it meanwhile.
  if (Stage* s = sp_.stage()) {
    auto focus = s->focus();
    if (!focus || focus.get() == this) s->setFocus(sp_.self());
  }
  if (parent()) parent()->removeChild(this);
}

void MainContextMenu::chosen(Entry e) {
  sp_.closeContext();
  switch (e) {
    case Entry::WordList:
      sp_.chooseWords();
      break;
    case Entry::NewGame:
      sp_.replay();
      break;
    case Entry::Players:
      sp_.chooseLetterCase();
      break;
    case Entry::HighScore:
      sp_.showHighScore();
      break;
    case Entry::Settings:
      sp_.showSettings();
      break;
    case Entry::Pause:
      sp_.pauseIt();
      break;
  }
}

void MainContextMenu::key(Event& e) {
  auto* k = dynamic_cast<KeyEvent*>(&e);
  if (!k || !isMenuKey(k->keyCode) || !onStage()) return;
  e.preventDefault();
  e.stopPropagation();
  const int code = k->keyCode;
  if (e.type() == events::kKeyDown) {
    // A key held down repeats its key-down: the menu closes once, at the first.
    if (held_.insert(code).second && !closing_) sp_.closeContext();
    return;
  }
  held_.erase(code);
  if (slidOut_ && held_.empty()) takeOff();
}

void MainContextMenu::listenToStageKeys() {
  Stage* s = stage();
  if (!s) return;
  stageDown_ = s->subscribe(events::kKeyDown, [this](Event& e) { key(e); });
  stageUp_ = s->subscribe(events::kKeyUp, [this](Event& e) { key(e); });
}
