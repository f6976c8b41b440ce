/*
 * Holds the options in force and runs the screen that changes them. Construction reads the stored
 * options, loads a word list, starts the music and then builds the screen, whose labels show the
 * loaded values. A tapped row opens a choice, handled partly here and partly by helper objects
 * that share one dialog opener. Coming onto the stage pauses the clock; leaving it resumes the
 * clock and writes the options, so a choice run over the game has to do that second part itself.
 */
#include "game/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/AudioDialog.h"
#include "audio/MP3Player.h"
#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/Vocabulary.h"
#include "game/results/PlayersDialog.h"
#include "game/results/ResultButton.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/ListChoices.h"
#include "game/settings/SelectionOpener.h"
#include "game/settings/StoredOptions.h"
#include "game/settings/WordListChoice.h"
#include "game/settings/sett_wordlist_pressed_138.h"
#include "game/themes/Chalkboard.h"
#include "game/themes/Paper.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "game/words/WordListTable.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/storage/StorageObject.h"

std::string Settings::chosenLanguage = "en";
std::string Settings::difficulty = "1";
std::string Settings::theme = "0";
ThemeInstance* Settings::presentTheme = nullptr;
bool Settings::uppercase = false;
bool Settings::timer = true;
Text Settings::vocabulary;
storage::Value Settings::vocabularyActive;
std::map<Text, int> Settings::assocVoc;

namespace {

// The window's bitmap reaches this far past the artwork on every side (in the artwork's units).
constexpr double kBaseMargin = 8;

}  // namespace

bool Settings::isInterfaceLanguage(const std::string& code) {
  return std::find(std::begin(kInterfaceLanguages), std::end(kInterfaceLanguages), code) !=
         std::end(kInterfaceLanguages);
}

// The answer is cut to two letters and lowered before the lookup: "DE-at" gives "de", while "pt"
// is not in the list and gives "en".
std::string Settings::deviceLanguage() {
  Text answer = MyAD::languageCode();
  if (answer == u"none" || answer.size() < 2) return "en";
  std::string two = text::toUtf8(text::toLower(answer.substr(0, 2)));
  return isInterfaceLanguage(two) ? two : "en";
}

Settings::Settings(Vexilune* sp) : sp_(sp) {
  StoredOptions::checkMarker();
  StoredOptions::readGeneral();
  // The word-list language: stored, else the interface language (written at once).
  std::string code = StoredOptions::readListLanguage();
  if (code.empty()) {
    // The interface language serves as the fallback only when a word list exists for it, so the
    // general options have to be read before this point.
    code = WordListTable::find(chosenLanguage) ? chosenLanguage : "en";
    StoredOptions::writeListLanguage(code);
  }
  // A failed load changes neither the live list nor `chosenList_`, so English can simply be tried
  // next.
  if (!loadWordList(code)) loadWordList("en");
  presentTheme = themeObject(theme);
  StoredOptions::writeGeneral();
  // The music starts at the stored music volume (silent at the default 0) and never stops.
  mp3Player_ = std::make_unique<MP3Player>();
  mp3Player_->setIngame();
  // The audio dialog's music slider reaches the playing song at once.
  AudioDialog::setMusicVolumeHook([player = mp3Player_.get()](double v) { player->setVol(v); });
  audioDialog_ = make<AudioDialog>(*sp_);
  audioDialog_->setName("audioDialog");
  buildScreen();
  probes_.set("difficulty", [] { return difficulty; });
  probes_.set("interfaceLanguage", [] { return chosenLanguage; });
  probes_.set("twoPlayers", [] { return std::string(uppercase ? "true" : "false"); });
  probes_.set("wordList", [this] { return chosenList_; });
  probes_.set("vocabulary", [] { return text::toUtf8(vocabulary); });
  probes_.set("volumes", [] {
    return std::to_string(volumePercent(AudioDialog::getSoundVolume())) + " " +
           std::to_string(volumePercent(AudioDialog::getMusicVolume()));
  });
}

// The two choice objects were given a reference to the dialog opener, so they go before it. The
// audio dialog's listener and the volume hook point back into this object and are undone while its
// members still exist. The static theme pointer is cleared only when it points at a theme owned
// here.
Settings::~Settings() {
  if (fade_) fade_->stop();
  if (audioDone_ && audioDialog_) audioDialog_->off(audioDone_);
  wordList_.reset();
  listChoices_.reset();
  dialogs_.reset();
  for (const auto& r : rows_) r->dispose();
  if (back_) back_->dispose();
  if (baseData_) baseData_->dispose();
  AudioDialog::setMusicVolumeHook({});
  if (presentTheme == chalkboard_.get() || presentTheme == paper_.get()) presentTheme = nullptr;
}

// Each theme is built once and kept, so the pointer stays good for as long as this object lives.
ThemeInstance* Settings::themeObject(const std::string& value) {
  if (value == "1") {
    if (!paper_) paper_ = std::make_unique<Paper>();
    return paper_.get();
  }
  if (!chalkboard_) chalkboard_ = std::make_unique<Chalkboard>();
  return chalkboard_.get();
}

// An unknown code or a vocabulary that cannot be made returns false before anything in force is
// touched. Vocabularies are kept by code, so going back to an earlier language reuses its object.
bool Settings::loadWordList(const std::string& code) {
  if (!WordListTable::find(code)) return false;
  auto it = vocabularies_.find(code);
  if (it == vocabularies_.end()) {
    std::shared_ptr<Vocabulary> v = WordListTable::makeVocabulary(code);
    if (!v) return false;
    it = vocabularies_.emplace(code, std::move(v)).first;
  }
  // The choice made for the list in force goes to its own object before another is loaded.
  if (!chosenList_.empty() && VexiluneMain::voc) StoredOptions::writeListChoice(chosenList_);
  chosenList_ = code;
  VexiluneMain::voc = it->second;
  StoredOptions::readListChoice(code, *it->second);
  return true;
}

// Each result goes into its own variable before they are combined, so a failed write does not stop
// the later ones.
bool Settings::writeOptions() {
  bool general = StoredOptions::writeGeneral();
  bool list = StoredOptions::writeListChoice(chosenList_);
  bool language = StoredOptions::writeInterfaceLanguage();
  return general && list && language;
}

// ---- The screen ----

const SettingsTexts& Settings::dialogTexts(const std::string& language) { return SettingsTexts::forLanguage(language); }

int Settings::volumePercent(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::floor(100 * std::sqrt(std::clamp(v, 0.0, 1.0)) + 0.5));
}

// The order matters: the artwork is registered before it is placed, the window's parts are moved
// out before the bitmap goes in at the bottom, and `init` comes last because it writes into the
// rows and texts made here.
void Settings::buildScreen() {
  setName("settings");
  setAlpha(0);
  dialogs_ = std::make_unique<SelectionOpener>(*sp_);
  wordList_ = std::make_unique<WordListChoice>(*this, *sp_, *dialogs_);
  listChoices_ = std::make_unique<ListChoices>(*this, *sp_, *dialogs_);
  sett_wordlist_pressed_138::registerArt();
  ArtLibrary::instance().populate(*this, "Settings");
  // The window and its three texts leave the display list for the bitmap drawn of them.
  baseArt_ = make<Sprite>();
  for (const char* name : {"win_mc", "einstellungen_txt", "spiel_txt", "options_txt"})
    if (auto c = getChildByName(name)) baseArt_->addChild(c);
  for (int i = 0; i < kRows; ++i) {
    auto row = ResultButton::adoptChild(*this, kRowNames[i]);
    // A row the artwork lacks is a button of no looks that is never shown, so every row exists.
    if (!row) {
      std::fprintf(stderr, "vexilune: the settings artwork has no %s\n", kRowNames[i]);
      row = make<ResultButton>("");
      row->setVisible(false);
      addChild(row);
    }
    rows_.push_back(row);
  }
  back_ = make<BackButton>();
  back_->setName("back_mc");
  // The artwork's own back button only tells where the live one belongs, and is then removed.
  if (auto placed = getChildByName("back_mc")) {
    back_->setPosition(placed->x(), placed->y());
    removeChild(placed);
  }
  addChild(back_);
  back_->on("interaction", [this](Event&) { done(); });
  base_ = make<Bitmap>(nullptr, true);
  addChildAt(base_, 0);

  // A row tapped while the screen fades out opens nothing: the screen is about to leave.
  const std::pair<Row, void (Settings::*)()> choices[] = {
      {Row::Level, &Settings::chooseLevel},       {Row::WordList, &Settings::chooseWords},
      {Row::Language, &Settings::chooseLanguage}, {Row::Audio, &Settings::chooseAudio},
      {Row::Themes, &Settings::chooseTheme},      {Row::LetterCase, &Settings::chooseLetterCase}};
  for (const auto& [r, choose] : choices)
    row(r).on("interaction", [this, choose = choose](Event&) {
      if (!leaving()) (this->*choose)();
    });
  on(events::kAddedToStage, [this](Event&) { showme(); });
  // The window is drawn when the screen is first shown; once drawn, it follows the controller's
  // scale when the controller comes onto a stage.
  controllerUp_ = sp_->subscribe(events::kAddedToStage, [this](Event& e) {
    // The target check ignores arrivals of other objects. Without a drawn bitmap there is nothing
    // to refresh, as the first showing draws it.
    if (e.target == sp_ && baseData_) redrawBase();
  });
  on(events::kRemovedFromStage, [this](Event&) { hideme(); });
  init();
}

void Settings::init() {
  Stage* s = stage();
  // The stage quality is raised while the texts are set and the window is drawn, and lowered again
  // at the end. Off the stage there is none to change.
  if (s) s->setQuality("high");
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  if (auto f = baseArt_->child<TextField>("einstellungen_txt")) f->setText(t.title);
  if (auto f = baseArt_->child<TextField>("spiel_txt")) f->setText(t.basics);
  if (auto f = baseArt_->child<TextField>("options_txt")) f->setText(t.advanced);
  const std::pair<Row, const char16_t*> titles[] = {
      {Row::Level, t.levelTitle}, {Row::WordList, t.wordListTitle}, {Row::Language, t.languageTitle},
      {Row::Audio, t.audioTitle}, {Row::Themes, t.themeTitle},      {Row::LetterCase, t.playersTitle}};
  for (const auto& [r, title] : titles) {
    titles_[static_cast<size_t>(r)] = title;
    row(r).setBottomtext(title);
    row(r).setButtontext(title);
  }
  refreshAddy();
  refreshAddyVocab();
  refreshAddyLanguage();
  refreshAddyTheme();
  refreshAddyCase();
  // The drawing scale is at least 1.5, so 0 never matches it and the changed texts are sure to be
  // drawn. A window not drawn yet is left to the first showing.
  baseDrawnAt_ = 0;
  if (baseData_) redrawBase();
  if (s) s->setQuality("low");
  presentTheme = themeObject(theme);
}

void Settings::redrawBase() {
  // Drawn at 1.5 times the artwork's size, or at the scale the screen is (or, off the stage, will
  // be) shown at when that is larger, so the window stays sharp on a large stage.
  double shown = 1;
  if (onStage()) {
    Matrix m = concatenatedMatrix();
    // The length of the matrix's first column is the horizontal scale, even under rotation.
    shown = std::hypot(m.a, m.b);
  } else if (sp_->onStage()) {
    Matrix m = sp_->concatenatedMatrix();
    shown = std::hypot(m.a, m.b) * kShownScale;
  }
  // Off the stage, a controller at scale 2 gives 2 × 1.3 = 2.6, which is used; one at scale 1
  // gives 1.3, so 1.5 is used. With neither on a stage the result is also 1.5.
  double at = std::max(kBaseScale, shown);
  if (baseData_ && baseDrawnAt_ == at) return;
  baseDrawnAt_ = at;
  Rect b = baseArt_->localBounds();
  double left = b.x - kBaseMargin, top = b.y - kBaseMargin;
  // Artwork 400 wide with 8 added on both sides is 416, which at 1.5 takes 624 pixels. Rounding up
  // keeps a partly covered last pixel, and the later minimum of 1 keeps an empty artwork from
  // asking for a bitmap of no size.
  int w = static_cast<int>(std::ceil((b.width + 2 * kBaseMargin) * at));
  int h = static_cast<int>(std::ceil((b.height + 2 * kBaseMargin) * at));
  if (baseData_) baseData_->dispose();
  baseData_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
  // The artwork's point (left, top) lands on the first pixel. Placing the bitmap at that same
  // point and shrinking it by 1 / at puts every part of the window back where the artwork had it.
  baseData_->draw(*baseArt_, Matrix::scaling(at, at) * Matrix::translation(-left, -top), nullptr, true, "best");
  base_->setBitmapData(baseData_);
  base_->setPosition(left, top);
  base_->setScale(1 / at);
}

void Settings::setRowValue(Row r, const Text& value) {
  values_[static_cast<size_t>(r)] = value;
  row(r).setBottomaddytext(value);
  row(r).setButtonaddytext(value);
}

void Settings::refreshAddy() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  Text line = t.levelPrefix;
  // The test keeps the digit within the three level names: "2" picks the third. Any other value
  // shows the prefix alone.
  if (difficulty == "0" || difficulty == "1" || difficulty == "2") line += t.levels[difficulty[0] - '0'];
  setRowValue(Row::Level, line);
}

void Settings::refreshAddyVocab() {
  setRowValue(Row::WordList, dialogTexts(chosenLanguage).selectedPrefix + vocabulary);
}

void Settings::refreshAddyLanguage() {
  Text line = dialogTexts(chosenLanguage).selectedPrefix;
  for (size_t i = 0; i < std::size(kInterfaceLanguages); ++i)
    if (chosenLanguage == kInterfaceLanguages[i]) line += kLanguageNames[i];
  setRowValue(Row::Language, line);
}

void Settings::refreshAddyTheme() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  Text line = t.themePrefix;
  if (theme == "0" || theme == "1") line += t.themes[theme[0] - '0'];
  setRowValue(Row::Themes, line);
}

// Writes two rows, audio as well as players, so it also serves when the audio dialog closes. An
// effects volume of 0.25 with silent music reads 50% and 0%.
void Settings::refreshAddyCase() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  auto percent = [](double v) { return text::fromUtf8(std::to_string(volumePercent(v))); };
  setRowValue(Row::Audio, Text(t.effects) + u" (" + percent(AudioDialog::getSoundVolume()) + u"%), " + t.music + u" (" +
                              percent(AudioDialog::getMusicVolume()) + u"%)");
  setRowValue(Row::LetterCase, Text(t.playersPrefix) + t.players[uppercase ? 1 : 0]);
}

// The target alpha tells a fade-out from the fade-in, which ends at 1; rows stay usable while the
// screen is still appearing.
bool Settings::leaving() const { return fade_ && fade_->running() && fade_->finish() == 0; }

// The new fade starts from the present alpha, so turning round halfway makes no jump.
void Settings::fadeScreen(double to, double seconds) {
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), to, seconds, Ease::Linear);
}

void Settings::showme() {
  sp_->myTools().timer()->stopTimer2();
  Vexilune::menuStatus = "settingsScreen";
  // The window is drawn again when the screen is shown larger than it was drawn for.
  redrawBase();
  fadeScreen(1, 0.5);
}

void Settings::done() {
  fadeScreen(0, 0.4);
  // The listener holds the screen weakly and the controller by a copied pointer, so it never
  // reaches through `this`. It must be added after `fadeScreen`, which replaces the tween it
  // listens to.
  std::weak_ptr<DisplayObject> me = self();
  Vexilune* sp = sp_;
  fade_->once("motionFinish", [me, sp](Event&) {
    // Taking the screen off runs `hideme` before the game comes back in front.
    if (auto d = me.lock(); d && d->parent()) d->parent()->removeChild(d);
    sp->mainScreen();
  });
}

void Settings::hideme() {
  sp_->myTools().timer()->continueTimer();
  writeOptions();
}

void Settings::faderEnd() { dialogs_->fadeBackdropOut(); }

void Settings::chooseWords() { wordList_->start(); }

const std::shared_ptr<GeneralSelection>& Settings::selection() const { return dialogs_->selection(); }
const std::shared_ptr<Fader>& Settings::fader() const { return dialogs_->fader(); }

// A second call while a list dialog is open does nothing. The clock is stopped here as well
// because this choice can start over the running game. Row 0 is one player and row 1 two, the
// value `uppercase` holds.
void Settings::chooseLetterCase() {
  if (selection()) return;
  sp_->myTools().timer()->stopTimer2();
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  openSelection("letterCaseSelection", {t.players[0], t.players[1]}, uppercase ? 1 : 0, t.playersDialog, t.okay,
                &Settings::doneLetterSel, &Settings::noneLetterSel);
}

void Settings::doneLetterSel() {
  if (onStage()) Vexilune::menuStatus = "settingsScreen";
  // The marked row is read before the dialog is closed and dropped. A negative answer means no
  // valid row, and the option keeps its value.
  if (int i = chosenRow(2); i >= 0) uppercase = i == 1;
  refreshAddyCase();
  closeSelection();
  // Two players go on to the players dialog for their names, over the backdrop; the choice ends
  // (and, from the menu, the clock runs again) only on its "playersDone", as the word-list choice
  // ends only after its last dialog. The controller reads the option at the next new game.
  if (uppercase) {
    sp_->showPlayersDialog();
    playersDone_ = sp_->playersDialog().subscribe("playersDone", [this](Event&) { players2Done(); });
    return;
  }
  faderEnd();
  endByStage();
}

void Settings::players2Done() {
  playersDone_.reset();
  faderEnd();
  endByStage();
}

void Settings::noneLetterSel() {
  closeSelection();
  endByStage();
}

// On the stage the clock stays paused and the writing waits until the screen leaves. Over the game
// no such event will come, so `hideme` is called directly.
void Settings::endByStage() {
  if (onStage()) {
    Vexilune::menuStatus = "settingsScreen";
    return;
  }
  Vexilune::menuStatus = "inGame";
  hideme();
}

// Wraps the two member functions into callbacks bound to this object, so that the shared opener
// needs to know nothing of the settings.
void Settings::openSelection(const std::string& status, std::vector<Text> labels, int marked, const Text& title,
                             const Text& bottom, void (Settings::*onDone)(), void (Settings::*onNone)()) {
  dialogs_->open(
      {status, std::move(labels), marked, title, bottom}, [this, onDone] { (this->*onDone)(); },
      [this, onNone] { (this->*onNone)(); });
}

void Settings::closeSelection() { dialogs_->close(); }

int Settings::chosenRow(int count) const { return dialogs_->chosenRow(count); }

void Settings::chooseLevel() { listChoices_->chooseLevel(); }
void Settings::chooseTheme() { listChoices_->chooseTheme(); }
void Settings::chooseLanguage() { listChoices_->chooseLanguage(); }

void Settings::chooseAudio() {
  if (audioDialog_->parent()) return;  // already open
  dialogs_->showBackdrop(SelectionOpener::kBackdropAlpha);
  // A listener left from an earlier opening is dropped first, so one "done" does not run the
  // ending twice. An id of 0 stands for no listener.
  if (audioDone_) audioDialog_->off(audioDone_);
  audioDone_ = audioDialog_->once("done", [this](Event&) { doneAudioSel(); });
  // With a controller 600 high and a dialog height of 400, the dialog is placed 100 from the top.
  audioDialog_->setPosition(sp_->width() / 2, (sp_->height() - audioDialog_->height2()) / 2);
  sp_->addChild(audioDialog_);
}

void Settings::doneAudioSel() {
  Vexilune::menuStatus = "settingsScreen";
  faderEnd();
  audioDone_ = 0;
  refreshAddyCase();
}
