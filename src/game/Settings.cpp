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

using storage::StorageObject;
using storage::Value;

const char* const kInterfaceLanguages[] = {"de", "en", "es", "it", "fr"};
// The interface languages by their own names, in the order of kInterfaceLanguages.
const char16_t* const kLanguageNames[] = {u"Deutsch", u"English", u"Español", u"Italiano", u"Français"};


// The window's bitmap reaches this far past the artwork on every side (in the artwork's units).
constexpr double kBaseMargin = 8;
constexpr double kBackdropAlpha = 0.9;
constexpr double kBackdropSeconds = 0.5;

std::shared_ptr<StorageObject> store(const std::string& name) { return StorageObject::getLocal(name); }

const Value& stateOf(const std::string& name) { return store(name)->data().get("state"); }

// The stored value of an option (null when there is none). A value that is there but that `usable`
// does not take is set aside with its file (kept under another name, with a line on standard
// error) rather than written over in silence; the copy returned still lets the caller keep the
// parts it can use, and the defaults apply to the rest.
template <typename Usable>
Value readOption(const std::string& name, Usable usable) {
  Value v = stateOf(name);
  if (!v.isNull() && !usable(v)) store(name)->setAside("does not hold a usable " + name + " option");
  return v;
}

// An array starting with a text: the stored form of a language code.
std::string storedCode(const Value& v) { return v.isArray() && v.at(0).isText() ? text::toUtf8(v.at(0).asText()) : ""; }

// Stores one option. A failed write is told by the storage; the option keeps its value for this
// run either way, so the result only says whether it will be there at the next start.
bool write(const std::string& name, Value v) {
  auto so = store(name);
  so->data()["state"] = std::move(v);
  return so->flush();
}

// Deletes an option's file (a failed delete is told by the storage).
void clearObject(const std::string& name) { store(name)->clear(); }

bool isTheme(const std::string& t) { return t == "0" || t == "1"; }
bool isDifficulty(const std::string& d) { return d == "0" || d == "1" || d == "2"; }

// [theme, difficulty, two players, clock, "true"].
bool usableGeneral(const Value& g) {
  return g.isArray() && g.size() >= 4 && isTheme(text::toUtf8(g.at(0).asText())) &&
         isDifficulty(text::toUtf8(g.at(1).asText())) && g.at(2).isBool() && g.at(3).isBool();
}

// One flag per update the game has been through: a list of booleans.
bool usableMarker(const Value& m) {
  if (!m.isArray()) return false;
  for (const Value& e : m.asArray())
    if (!e.isBool()) return false;
  return true;
}

}  // namespace

bool Settings::isInterfaceLanguage(const std::string& code) {
  return std::find(std::begin(kInterfaceLanguages), std::end(kInterfaceLanguages), code) !=
         std::end(kInterfaceLanguages);
}

std::string Settings::deviceLanguage() {
  Text answer = MyAD::languageCode();
  if (answer == u"none" || answer.size() < 2) return "en";
  std::string two = text::toUtf8(text::toLower(answer.substr(0, 2)));
  return isInterfaceLanguage(two) ? two : "en";
}

Settings::Settings(Vexilune* sp) : sp_(sp) {
  checkMarker();
  readGeneral();
  // The word-list language: stored, else the interface language (written at once).
  std::string code = storedCode(
      readOption("chosenVoc-Base8", [](const Value& v) { return WordListTable::find(storedCode(v)) != nullptr; }));
  if (!WordListTable::find(code)) {
    code = WordListTable::find(chosenLanguage) ? chosenLanguage : "en";
    write("chosenVoc-Base8", Value(Value::Array{Value(code)}));
  }
  if (!loadWordList(code)) loadWordList("en");
  presentTheme = themeObject(theme);
  write("settings-general",
        Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
  // The music starts at the stored music volume (silent at the default 0) and never stops.
  mp3Player_ = std::make_unique<MP3Player>();
  mp3Player_->setIngame();
  // The audio dialog's music slider reaches the playing song at once.
  AudioDialog::setMusicVolumeHook([player = mp3Player_.get()](double v) { player->setVol(v); });
  audioDialog_ = make<AudioDialog>(*sp_);
  audioDialog_->setName("audioDialog");
  buildScreen();
}

Settings::~Settings() {
  if (fade_) fade_->stop();
  if (audioDone_ && audioDialog_) audioDialog_->off(audioDone_);
  if (selection_ && selection_->parent()) selection_->parent()->removeChild(selection_);
  closeSelection();
  for (const auto& r : rows_) r->dispose();
  if (back_) back_->dispose();
  if (baseData_) baseData_->dispose();
  AudioDialog::setMusicVolumeHook({});
  if (presentTheme == chalkboard_.get() || presentTheme == paper_.get()) presentTheme = nullptr;
}

ThemeInstance* Settings::themeObject(const std::string& value) {
  if (value == "1") {
    if (!paper_) paper_ = std::make_unique<Paper>();
    return paper_.get();
  }
  if (!chalkboard_) chalkboard_ = std::make_unique<Chalkboard>();
  return chalkboard_.get();
}

void Settings::checkMarker() {
  // A marker that is missing, damaged or shorter than this version's resets the general options
  // once (a damaged one is set aside first).
  const Value marker = readOption("updatesV7", usableMarker);
  bool reset = !usableMarker(marker) || marker.size() < 11;
  Value list = usableMarker(marker) ? marker : Value(Value::Array{Value(true)});
  while (list.size() < 11) list.push(Value(true));
  write("updatesV7", list);
  if (reset) {
    clearObject("settings-general");
    for (const char* c : kInterfaceLanguages) clearObject(std::string("settings-") + c);
    chosenLanguage = deviceLanguage();
  } else {
    std::string code =
        storedCode(readOption("puzzleLanguage", [](const Value& v) { return isInterfaceLanguage(storedCode(v)); }));
    chosenLanguage = isInterfaceLanguage(code) ? code : deviceLanguage();
  }
  write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
}

void Settings::readGeneral() {
  theme = "0";
  difficulty = "1";
  uppercase = false;
  timer = true;
  const Value g = readOption("settings-general", usableGeneral);
  // Each element is taken only when it has the stored kind and range.
  std::string t = text::toUtf8(g.at(0).asText());
  if (isTheme(t)) theme = t;
  std::string d = text::toUtf8(g.at(1).asText());
  if (isDifficulty(d)) difficulty = d;
  if (g.at(2).isBool()) uppercase = g.at(2).asBool();
  if (g.at(3).isBool()) timer = g.at(3).asBool();
}

bool Settings::loadWordList(const std::string& code) {
  if (!WordListTable::find(code)) return false;
  auto it = vocabularies_.find(code);
  if (it == vocabularies_.end()) {
    std::shared_ptr<Vocabulary> v = WordListTable::makeVocabulary(code);
    if (!v) return false;
    it = vocabularies_.emplace(code, std::move(v)).first;
  }
  chosenList_ = code;
  VexiluneMain::voc = it->second;
  const auto& tops = it->second->topCategories();
  auto defaults = [&] {
    Value active{Value::Array{}};
    for (const auto& top : tops) {
      Value names{Value::Array{}};
      if (const auto* subs = it->second->getSubcategories(top))
        for (const auto& s : *subs) names.push(Value(s));
      active.push(Value(Value::Array{names}));
    }
    return active;
  };
  auto known = [&](const Value& top) { return std::find(tops.begin(), tops.end(), top.asText()) != tops.end(); };
  // [one entry per top category, the chosen top category].
  const Value stored = readOption("settings-special8-" + code, [&](const Value& v) {
    return v.isArray() && v.at(0).isArray() && v.at(0).size() == tops.size() && v.at(1).isText() && known(v.at(1));
  });
  if (!stored.isArray()) {
    vocabulary = tops.empty() ? Text() : tops[0];
    vocabularyActive = defaults();
  } else {
    vocabularyActive = stored.at(0);
    vocabulary = stored.at(1).asText();
    if (!vocabularyActive.isArray() || vocabularyActive.size() != tops.size()) vocabularyActive = defaults();
    if (!known(Value(vocabulary))) vocabulary = tops.empty() ? Text() : tops[0];
  }
  for (size_t i = 0; i < tops.size(); ++i) assocVoc[tops[i]] = static_cast<int>(i);
  return true;
}

bool Settings::writeOptions() {
  bool general =
      write("settings-general",
            Value(Value::Array{Value(theme), Value(difficulty), Value(uppercase), Value(timer), Value("true")}));
  bool list = write("settings-special8-" + chosenList_, Value(Value::Array{vocabularyActive, Value(vocabulary)}));
  bool language = write("puzzleLanguage", Value(Value::Array{Value(chosenLanguage)}));
  return general && list && language;
}

// ---- The screen ----

const SettingsTexts& Settings::dialogTexts(const std::string& language) { return SettingsTexts::forLanguage(language); }

int Settings::volumePercent(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::floor(100 * std::sqrt(std::clamp(v, 0.0, 1.0)) + 0.5));
}

void Settings::buildScreen() {
  setName("settings");
  setAlpha(0);
  fader_ = make<Fader>(sp_->width(), sp_->height());
  fader_->setName("settingsFader");
  fader_->hide();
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
  controllerUp_ = sp_->subscribe(events::kAddedToStage, [this](Event& e) {
    if (e.target == sp_) redrawBase();
  });
  on(events::kRemovedFromStage, [this](Event&) { hideme(); });
  init();
}

void Settings::init() {
  Stage* s = stage();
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
  baseDrawnAt_ = 0;
  redrawBase();
  if (s) s->setQuality("low");
  presentTheme = themeObject(theme);
}

void Settings::redrawBase() {
  // Drawn at 1.5 times the artwork's size, or at the scale the screen is (or, off the stage, will
  // be) shown at when that is larger, so the window stays sharp on a large stage.
  double shown = 1;
  if (onStage()) {
    Matrix m = concatenatedMatrix();
    shown = std::hypot(m.a, m.b);
  } else if (sp_->onStage()) {
    Matrix m = sp_->concatenatedMatrix();
    shown = std::hypot(m.a, m.b) * kShownScale;
  }
  double at = std::max(kBaseScale, shown);
  if (baseData_ && baseDrawnAt_ == at) return;
  baseDrawnAt_ = at;
  Rect b = baseArt_->localBounds();
  double left = b.x - kBaseMargin, top = b.y - kBaseMargin;
  int w = static_cast<int>(std::ceil((b.width + 2 * kBaseMargin) * at));
  int h = static_cast<int>(std::ceil((b.height + 2 * kBaseMargin) * at));
  if (baseData_) baseData_->dispose();
  baseData_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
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

void Settings::refreshAddyCase() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  auto percent = [](double v) { return text::fromUtf8(std::to_string(volumePercent(v))); };
  setRowValue(Row::Audio, Text(t.effects) + u" (" + percent(AudioDialog::getSoundVolume()) + u"%), " + t.music + u" (" +
                              percent(AudioDialog::getMusicVolume()) + u"%)");
  setRowValue(Row::LetterCase, Text(t.playersPrefix) + t.players[uppercase ? 1 : 0]);
}

bool Settings::leaving() const { return fade_ && fade_->running() && fade_->finish() == 0; }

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

void Settings::faderEnd() {
  std::weak_ptr<DisplayObject> f = fader_;
  fader_->fadeTo(0, kBackdropSeconds, true)->once("motionFinish", [f](Event&) {
    if (auto d = f.lock(); d && d->parent()) d->parent()->removeChild(d);
  });
}

// The word-list choice waits for its steps (the word-list languages and categories).
void Settings::chooseWords() {}

void Settings::chooseLetterCase() {
  if (selection_) return;
  sp_->myTools().timer()->stopTimer2();
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  openSelection("letterCaseSelection", {t.players[0], t.players[1]}, uppercase ? 1 : 0, t.playersDialog, t.okay,
                &Settings::doneLetterSel, &Settings::noneLetterSel);
}

void Settings::doneLetterSel() {
  if (onStage()) Vexilune::menuStatus = "settingsScreen";
  if (int i = chosenRow(2); i >= 0) uppercase = i == 1;
  refreshAddyCase();
  closeSelection();
  // Two players go on to the players dialog for their names; the backdrop stays until it has
  // left. The controller reads the option at the next new game.
  if (uppercase) {
    sp_->showPlayersDialog();
    playersDone_ = sp_->playersDialog().subscribe("playersDone", [this](Event&) { players2Done(); });
  } else {
    faderEnd();
  }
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

void Settings::endByStage() {
  if (onStage()) {
    Vexilune::menuStatus = "settingsScreen";
    return;
  }
  Vexilune::menuStatus = "inGame";
  hideme();
}

void Settings::openSelection(const std::string& status, std::vector<Text> labels, int marked, const Text& title,
                             const Text& bottom, void (Settings::*onDone)(), void (Settings::*onNone)()) {
  if (selection_) return;  // one open at a time
  fader_->showAt(0);
  sp_->addChild(fader_);
  fader_->fadeTo(kBackdropAlpha, kBackdropSeconds);
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  Stage* s = stage();
  if (s) s->setQuality("high");
  selection_ = make<GeneralSelection>(SelectionHost{sp_->height(), [this] { faderEnd(); }}, status, std::move(labels),
                                      marked, title, false, nullptr, bottom, t.previous, t.next, true);
  if (s) s->setQuality("low");
  selectionDone_ = selection_->on("done", [this, onDone](Event&) { (this->*onDone)(); });
  selectionNone_ = selection_->on("none", [this, onNone](Event&) { (this->*onNone)(); });
  selection_->setPosition(sp_->width() / 2, (sp_->height() - selection_->height2()) / 2);
  sp_->addChild(selection_);
}

void Settings::closeSelection() {
  if (!selection_) return;
  selection_->off(selectionDone_);
  selection_->off(selectionNone_);
  selectionDone_ = selectionNone_ = 0;
  selection_->dispose();
  selection_.reset();
}

int Settings::chosenRow(int count) const {
  int i = selection_ ? selection_->statusIndex() : -1;
  return i >= 0 && i < count ? i : -1;
}

void Settings::chooseLevel() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  int marked = difficulty == "1" ? 1 : difficulty == "2" ? 2 : 0;
  openSelection("levelSelection", {t.levels[0], t.levels[1], t.levels[2]}, marked, t.levelDialog, t.cancel,
                &Settings::doneLevSel, &Settings::noneThemeSel);
}

void Settings::doneLevSel() {
  Vexilune::menuStatus = "settingsScreen";
  faderEnd();
  // The gallows takes the new difficulty when the next word starts; it is stored when the screen leaves.
  if (int i = chosenRow(3); i >= 0) difficulty = std::to_string(i);
  refreshAddy();
  closeSelection();
}

void Settings::chooseTheme() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  openSelection("themeSelection", {t.themes[0], t.themes[1]}, theme == "1" ? 1 : 0, t.themeDialog, t.okay,
                &Settings::doneThemeSel, &Settings::noneThemeSel);
}

void Settings::doneThemeSel() {
  Vexilune::menuStatus = "settingsScreen";
  faderEnd();
  if (int i = chosenRow(2); i >= 0) theme = std::to_string(i);
  presentTheme = themeObject(theme);
  refreshAddyTheme();
  closeSelection();
  // The controller moves the play field onto the new theme's background.
  sp_->dispatch("newTheme");
}

// The back button of the difficulty and theme dialogs: the dialog has put the screen state back
// and faded the backdrop out itself.
void Settings::noneThemeSel() { closeSelection(); }

void Settings::chooseLanguage() {
  const SettingsTexts& t = dialogTexts(chosenLanguage);
  int marked = 0;
  for (size_t i = 0; i < std::size(kInterfaceLanguages); ++i)
    if (chosenLanguage == kInterfaceLanguages[i]) marked = static_cast<int>(i);
  openSelection("langSelection", std::vector<Text>(std::begin(kLanguageNames), std::end(kLanguageNames)), marked,
                t.languageDialog, t.cancel, &Settings::doneLangSel, &Settings::doneLangSelNone);
}

void Settings::doneLangSel() {
  Vexilune::menuStatus = "settingsScreen";
  faderEnd();
  // The word-list language stays; the interface language is stored when the screen leaves.
  if (int i = chosenRow(static_cast<int>(std::size(kInterfaceLanguages))); i >= 0)
    chosenLanguage = kInterfaceLanguages[i];
  init();
  closeSelection();
  sp_->dispatch("newTheme");
  sp_->dispatch("newLanguage");
  if (presentTheme) presentTheme->refresh();
}

void Settings::doneLangSelNone() {
  closeSelection();
  Vexilune::menuStatus = onStage() ? "settingsScreen" : "inGame";
}

void Settings::chooseAudio() {
  if (audioDialog_->parent()) return;  // already open
  fader_->showAt(0);
  sp_->addChild(fader_);
  fader_->fadeTo(kBackdropAlpha, kBackdropSeconds);
  if (audioDone_) audioDialog_->off(audioDone_);
  audioDone_ = audioDialog_->once("done", [this](Event&) { doneAudioSel(); });
  audioDialog_->setPosition(sp_->width() / 2, (sp_->height() - audioDialog_->height2()) / 2);
  sp_->addChild(audioDialog_);
}

void Settings::doneAudioSel() {
  Vexilune::menuStatus = "settingsScreen";
  faderEnd();
  audioDone_ = 0;
  refreshAddyCase();
}
