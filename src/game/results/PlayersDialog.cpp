/*
 * Builds the name dialog from its artwork once, then lets stage events drive each showing:
 * entered() resets the state and starts the fade and the timer, left() stops the timer, hands the
 * names to the controller and sends "playersDone". In between, check() and okay() put the fields
 * through one length test, and okay() stores the names and starts the fade that ends in removal.
 * The flag closing_ ties these together: it blocks further checks and taps, and tells left() which
 * names count. It stays set until the next entered().
 */
#include "game/results/PlayersDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/results/SubmitButton.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/StorageObject.h"

namespace {

using storage::Value;

constexpr const char* kStore = "playerNames";

// texts() falls back on the second row, so "en" has to stay at index 1.
const PlayersDialogTexts kTexts[] = {
    {"de", u"Okay", u"Name Spieler 1", u"Name Spieler 2", u"Spielernamen", u"Anna", u"Paul"},
    {"en", u"Okay", u"Player 1 Name", u"Player 2 Name", u"Players' Names", u"Alice", u"Tom"},
    {"fr", u"Okay", u"Nom du joueur 1", u"Nom du joueur 2", u"Les noms des joueurs", u"Léa", u"Hugo"},
    {"es", u"Okay", u"Nombre del jugador 1", u"Nombre del jugador 2", u"Nombres", u"Lucía", u"Pablo"},
    {"it", u"Okay", u"Nome del giocatore 1", u"Nome del giocatore 2", u"I nomi dei giocatori", u"Giulia", u"Marco"},
};

}  // namespace

// Built on the first call and shared from then on. toLower supplies the small letters, so a letter
// added to `upper` is allowed in both cases; blanks, digits and hyphens are not in the set.
const text::CharacterSet& PlayersDialog::nameCharacters() {
  static const text::CharacterSet set = [] {
    const Text upper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈÄÜÖÑÍÌÁÀÓÚÙÒÔÊÛËÏÇÎÃÂ";
    return text::CharacterSet::of(upper) | text::CharacterSet::of(text::toLower(upper));
  }();
  return set;
}

bool PlayersDialog::namesComplete(const Text& name1, const Text& name2) {
  return text::charCount(name1) >= kMinChars && text::charCount(name2) >= kMinChars;
}

const PlayersDialogTexts& PlayersDialog::texts(const std::string& language) {
  for (const auto& t : kTexts)
    if (language == t.code) return t;
  return kTexts[1];
}

PlayersDialog::PlayersDialog(Vexilune& controller) : sp_(controller) {
  setName("playersDialog");
  setAlpha(0);
  on(events::kAddedToStage, [this](Event&) { entered(); });
  on(events::kRemovedFromStage, [this](Event&) { left(); });
  newLanguage_ = controller.subscribe("newLanguage", [this](Event&) { label(); });
  check_.on("timer", [this](Event&) { check(); });

  ArtLibrary::instance().populate(*this, "PlayersDialog");
  // The window artwork is moved out of the display list here; what shows is the bitmap drawn from
  // it, placed at index 0 so that it lies under the panel.
  if (auto w = getChildByName("window_mc")) window_.art().addChild(w);
  panel_ = child<Container>("de_bestFinish_mc");
  if (!panel_) {
    std::fprintf(stderr, "vexilune: the players dialog's artwork has no de_bestFinish_mc\n");
    panel_ = make<Sprite>();
    addChild(panel_);
  }
  fields_ = {field("input_txt1"), field("input_txt2")};
  okay_ = ResultButton::adoptChild<SubmitButton>(*panel_, "okay_mc");
  if (!okay_) {
    std::fprintf(stderr, "vexilune: the players dialog's artwork has no okay_mc\n");
    okay_ = make<SubmitButton>();
    okay_->setVisible(false);
    panel_->addChild(okay_);
  }
  okay_->on("interaction", [this](Event&) { okay(); });
  addChildAt(window_.bitmap(), 0);

  std::array<Text, 2> names;
  // The fields must exist by now, as readNames() tests the stored texts against them, and
  // namesStored_ must be set before label(), which otherwise fills in default names.
  namesStored_ = readNames(names);
  label();
  if (namesStored_) {
    fields_[0]->setText(names[0]);
    fields_[1]->setText(names[1]);
  }
  giveNames(fields_[0]->text(), fields_[1]->text());
}

PlayersDialog::~PlayersDialog() {
  if (fade_) fade_->stop();
  if (okay_) okay_->dispose();
}

std::shared_ptr<TextField> PlayersDialog::field(const char* name) {
  auto f = panel_->child<TextField>(name);
  if (!f) {
    // A field the artwork lacks is one that is never shown, so both names always exist.
    std::fprintf(stderr, "vexilune: the players dialog's artwork has no %s\n", name);
    f = make<TextField>();
    f->setVisible(false);
    panel_->addChild(f);
  }
  f->setMaxChars(kMaxChars);
  f->setAllowedChars(nameCharacters());
  return f;
}

// `names` may be partly filled when this returns false, so it is used only on true. The pair "Léa"
// and "B" has only allowed letters but fails namesComplete(), and the file is set aside.
bool PlayersDialog::readNames(std::array<Text, 2>& names) const {
  auto so = storage::StorageObject::getLocal(kStore);
  const Value state = so->data().get("state");  // a copy: setting the file aside empties the data
  if (state.isNull()) return false;
  // Two texts, each one the fields would hold as typed and long enough for Okay.
  bool usable = state.isArray() && state.size() == 2;
  for (std::size_t i = 0; usable && i < 2; ++i) {
    usable = state.at(i).isText() && fields_[i]->accepted(state.at(i).asText()) == state.at(i).asText();
    if (usable) names[i] = state.at(i).asText();
  }
  if (usable && namesComplete(names[0], names[1])) return true;
  so->setAside("does not hold two player names");
  return false;
}

void PlayersDialog::label() {
  const PlayersDialogTexts& t = texts(Settings::chosenLanguage);
  if (auto f = panel_->child<TextField>("title_txt")) f->setText(t.title);
  if (auto f = panel_->child<TextField>("text1")) f->setText(t.label1);
  if (auto f = panel_->child<TextField>("text2")) f->setText(t.label2);
  okay_->setMytext(t.okay);
  // Names nobody has stored or typed yet follow the language.
  if (!namesStored_ && (labelledIn_.empty() || (fields_[0]->text() == texts(labelledIn_).name1 &&
                                                fields_[1]->text() == texts(labelledIn_).name2))) {
    // From "en" to "de", "Alice" and "Tom" become "Anna" and "Paul"; "Alice" and "Bob" both stay,
    // since one changed name keeps the pair.
    fields_[0]->setText(t.name1);
    fields_[1]->setText(t.name2);
    // On the first call labelledIn_ is empty and the constructor hands the names over itself, once
    // any stored ones are in the fields.
    if (!labelledIn_.empty()) giveNames(t.name1, t.name2);
  }
  labelledIn_ = t.code;
}

// hypot gives the length of each transformed axis, so the scale comes out right under rotation
// too: a = 1.2 and b = 1.6 give 2, while a plain scale of 1.2 is raised to 1.4. The matrix
// includes the parents' scale, hence the call from entered().
void PlayersDialog::drawWindow() {
  Matrix m = concatenatedMatrix();
  window_.draw(std::max(kBaseScale, std::hypot(m.a, m.b)), std::max(kBaseScale, std::hypot(m.c, m.d)), stage());
}

void PlayersDialog::entered() {
  // Read before the next line overwrites the status; okay() decides by it where the dialog returns
  // to.
  fromSettings_ = Vexilune::menuStatus == "settingsScreen";
  Vexilune::menuStatus = "playersScreen";
  closing_ = false;
  drawWindow();
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
  for (const auto& f : fields_) {
    f->setInput(true);
    f->setMouseEnabled(true);
    f->setAlpha(1);
  }
  okay_->deactivate();
  check_.reset();
  check_.start();
}

void PlayersDialog::check() {
  if (closing_) return;
  if (namesComplete(fields_[0]->text(), fields_[1]->text())) {
    // Each activate() or deactivate() starts a new 0.3 s fade, so they are called only on a
    // change; repeated every 250 ms, the fade would be restarted before it could end.
    if (okay_->deactivated()) okay_->activate();
  } else if (!okay_->deactivated()) {
    okay_->deactivate();
  }
}

void PlayersDialog::okay() {
  if (closing_) return;
  // The names as they are at the tap: one shortened since the last check is not taken.
  if (!namesComplete(fields_[0]->text(), fields_[1]->text())) {
    okay_->deactivate();
    return;
  }
  closing_ = true;
  check_.stop();
  for (const auto& f : fields_) f->setInput(false);
  // A field that had the focus would otherwise keep it, though read-only, through the fade.
  if (Stage* s = stage(); s && (s->focus() == fields_[0] || s->focus() == fields_[1])) s->setFocus(sp_.self());
  taken_ = {fields_[0]->text(), fields_[1]->text()};
  // From now on label() leaves the names alone when the language changes.
  namesStored_ = true;
  auto so = storage::StorageObject::getLocal(kStore);
  so->data()["state"] = Value(Value::Array{Value(taken_[0]), Value(taken_[1])});
  // A failed write is told by the storage; the names hold for this run either way.
  static_cast<void>(so->flush());
  if (!fromSettings_) sp_.mainScreen();
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kFadeOutSeconds, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  bool toGame = !fromSettings_;
  // The handler holds the dialog weakly, so a pending fade does not keep it alive; the lock then
  // holds it through its own removal. The status becomes "inGame" only after the dialog has been
  // taken off, although mainScreen() was called before the fade.
  fade_->once("motionFinish", [me, toGame](Event&) {
    auto d = me.lock();
    if (!d) return;
    if (d->parent()) d->parent()->removeChild(d);
    if (toGame) Vexilune::menuStatus = "inGame";
  });
}

void PlayersDialog::left() {
  check_.stop();
  // The names Okay took; a dialog taken off without Okay hands over what its fields hold.
  if (closing_) giveNames(taken_[0], taken_[1]);
  else giveNames(fields_[0]->text(), fields_[1]->text());
  dispatch("playersDone");
}

void PlayersDialog::giveNames(const Text& name1, const Text& name2) {
  sp_.setActivePlayer1(name1);
  sp_.setActivePlayer2(name2);
}
