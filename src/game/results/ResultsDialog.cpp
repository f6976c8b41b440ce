#include "game/results/ResultsDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/results/ResultButton.h"
#include "highscore/NewHighScore.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/StorageObject.h"

namespace {

// The panels in the order of the artwork, by interface language.
constexpr const char* kCodes[] = {"de", "en", "es", "it", "fr"};

constexpr ResultsDialogTexts kTexts[] = {
    {"en", u"Play", u"Score", u"points"},    {"de", u"Spiele", u"Score", u"Punkte"},
    {"es", u"Jugar", u"Puntuar", u"puntos"}, {"it", u"Gioca", u"Punteggio", u"punti"},
    {"fr", u"Jouer", u"Score", u"points"},
};

// Room for the text past a button's look, as the other dialog buttons have.
constexpr double kButtonRoom = 15;
// The window bitmap reaches this far (editor units) past the drawing on every side, so the chalk's
// smoothing is never cut.
constexpr double kWindowPad = 10;
constexpr double kFadeInSeconds = 1;
constexpr double kFadeOutSeconds = 0.4;

// A part the artwork lacks: a stand-in of its class, never shown, so the dialog always works.
template <typename T>
std::shared_ptr<T> partOf(Container& panel, const std::string& name) {
  if (auto part = panel.child<T>(name)) return part;
  std::fprintf(stderr, "vexilune: the results dialog's %s has no %s\n", panel.name().c_str(), name.c_str());
  return make<T>();
}

// The window drawn for the last display scale, shared by the dialogs of every game end: a dialog
// opened again at that scale draws nothing of its window.
struct DrawnWindow {
  double scale = 0;
  std::shared_ptr<BitmapData> data;
};
DrawnWindow& drawnWindow() {
  static DrawnWindow w;
  return w;
}

Text withoutOuterBlanks(const Text& t) {
  const size_t first = t.find_first_not_of(u' ');
  if (first == Text::npos) return Text();
  return t.substr(first, t.find_last_not_of(u' ') - first + 1);
}

}  // namespace

const text::CharacterSet& ResultsDialog::nameChars() {
  static const text::CharacterSet set =
      text::CharacterSet::letters() | text::CharacterSet::digits() | text::CharacterSet::blank();
  return set;
}

const ResultsDialogTexts& ResultsDialog::texts(const std::string& language) {
  for (const auto& t : kTexts)
    if (language == t.code) return t;
  return kTexts[0];
}

void ResultsDialog::releaseWindow() { drawnWindow() = {}; }

bool ResultsDialog::hasName(const Text& name) { return name.find_first_not_of(u' ') != Text::npos; }

ResultsDialog::ResultsDialog(Vexilune& controller) : controller_(controller) {
  setAlpha(0);
  on(events::kAddedToStage, [this](Event&) { shown(); });
  on(events::kRemovedFromStage, [this](Event&) {
    check_.stop();
    if (leaving_) dispatch("resultsDone");
  });
  newLanguage_ = controller.subscribe("newLanguage", [this](Event&) { language(); });
  check_.on("timer", [this](Event&) { checkName(); });

  auto art = ArtLibrary::instance().make("ResultsDialog");
  while (art->numChildren() > 0) addChild(art->getChildAt(0));
  for (int i = 0; i < kPanels; ++i) buildPanel(panels_[i], kCodes[i]);
  readStoredName();
  language();
  drawWindow();
}

ResultsDialog::~ResultsDialog() {
  if (fade_) fade_->stop();
}

void ResultsDialog::buildPanel(Panel& p, const char* code) {
  const std::string name = std::string(code) + "_bestFinish_mc";
  p.clip = child<Clip>(name);
  if (!p.clip) {
    std::fprintf(stderr, "vexilune: the results dialog has no %s; its language shows no results\n", name.c_str());
    p.clip = make<Clip>();
    p.clip->setName(name);
  }
  p.play = ResultButton::adoptChild(*p.clip, "play_mc", kButtonRoom);
  if (!p.play) p.play = make<ResultButton>("SubmitButton", kButtonRoom);
  p.save = ResultButton::adoptChild(*p.clip, "save_mc", kButtonRoom);
  if (!p.save) p.save = make<ResultButton>("SubmitButton", kButtonRoom);
  p.input = partOf<TextField>(*p.clip, "input_txt");
  p.name = partOf<TextField>(*p.clip, "name_txt");
  p.time = partOf<TextField>(*p.clip, "time_txt");
  p.score = partOf<TextField>(*p.clip, "score_txt");

  p.play->on("interaction", [this](Event&) { play(); });
  p.save->on("interaction", [this](Event&) { save(); });
  p.input->setMaxChars(kMaxNameChars);
  p.input->setAllowedChars(nameChars());
  // Tapping in empties the field for a new name; leaving it empty brings the text back.
  TextField* field = p.input.get();
  Text* remembered = &p.remembered;
  p.input->on(events::kFocusIn, [field, remembered](Event&) {
    *remembered = field->text();
    field->setText(Text());
  });
  p.input->on(events::kFocusOut, [field, remembered](Event&) {
    if (field->text().empty()) field->setText(*remembered);
  });
}

void ResultsDialog::readStoredName() {
  auto so = storage::StorageObject::getLocal(kStore);
  const storage::Value state = so->data().get("state");
  if (state.isNull()) return;
  if (!state.isText()) {
    // Its bytes are kept aside; the next Save writes a name again.
    so->setAside("does not hold a name");
    return;
  }
  // A name stored by another version or by hand is held to the rule of the field.
  const Text name = panels_[0].input->accepted(state.asText());
  if (!hasName(name)) return;
  for (Panel& p : panels_) p.input->setText(name);
}

void ResultsDialog::language() {
  for (Panel& p : panels_) p.clip->setVisible(false);
  current_ = 1;  // English when the interface language has no panel
  for (int i = 0; i < kPanels; ++i)
    if (Settings::chosenLanguage == kCodes[i]) current_ = i;
  Panel& p = current();
  p.clip->setVisible(true);
  const ResultsDialogTexts& t = texts(kCodes[current_]);
  p.play->setMytext(t.play);
  p.save->setMytext(t.save);
}

void ResultsDialog::drawWindow() {
  if (!windowArt_) {
    windowArt_ = getChildByName("window_mc");
    if (!windowArt_) return;
    const Rect b = windowArt_->localBounds();
    windowBox_ = windowArt_->localMatrix().mapRect(b);
    removeChild(windowArt_.get());
  }
  // Drawn at the scale the dialog is shown at (on the stage, or as the controller will show it),
  // so the window stays sharp on every screen.
  Matrix m =
      onStage() ? concatenatedMatrix() : controller_.concatenatedMatrix() * Matrix::scaling(kShownScale, kShownScale);
  const double shown = std::max(std::hypot(m.a, m.b), 0.01);
  if (shown == drawnAt_ && windowData_) return;
  drawnAt_ = shown;
  DrawnWindow& kept = drawnWindow();
  if (kept.scale != shown || !kept.data) {
    const int w = static_cast<int>(std::ceil((windowBox_.width + 2 * kWindowPad) * shown));
    const int h = static_cast<int>(std::ceil((windowBox_.height + 2 * kWindowPad) * shown));
    auto data = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
    auto holder = make<Sprite>();
    holder->addChild(windowArt_);
    data->draw(
        *holder,
        Matrix::scaling(shown, shown) * Matrix::translation(kWindowPad - windowBox_.x, kWindowPad - windowBox_.y),
        nullptr, true, "best");
    holder->removeChild(windowArt_.get());
    kept = {shown, std::move(data)};
  }
  windowData_ = kept.data;
  if (!window_) {
    window_ = make<Bitmap>(nullptr, true);
    window_->setName("window");
    addChildAt(window_, 0);
  }
  window_->setBitmapData(windowData_);
  window_->setPosition(windowBox_.x - kWindowPad, windowBox_.y - kWindowPad);
  window_->setScale(1 / shown);
}

void ResultsDialog::shown() {
  handedOver_ = false;
  Vexilune::menuStatus = "resultsScreen";
  if (Stage* s = stage()) s->setFocus(self());
  drawWindow();
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
  rounds_ = controller_.round->score();
  points_ = controller_.score->score();
  const Text roundsText = text::fromUtf8(std::to_string(rounds_));
  for (int i = 0; i < kPanels; ++i) {
    Panel& p = panels_[i];
    p.time->setText(roundsText);
    p.score->setText(text::fromUtf8(std::to_string(points_)) + u" " + texts(kCodes[i]).points);
    p.input->setInput(true);
    p.input->setMouseEnabled(true);
    p.input->setAlpha(1);
    p.save->deactivate();
  }
  check_.start();
}

void ResultsDialog::checkName() {
  Panel& p = current();
  const bool ready = hasName(p.input->text());
  if (ready && p.save->deactivated()) p.save->activate();
  if (!ready && !p.save->deactivated()) p.save->deactivate();
  text::TextFormat f = p.name->format();
  f.font = "Arial";
  f.size = 28;
  f.color = ready ? kNameReady : kNameMissing;
  // Set only when it differs: the label is drawn again only when its colour changes.
  const text::TextFormat& was = p.name->format();
  if (was.font != f.font || was.size != f.size || was.color != f.color) p.name->setTextFormat(f);
}

void ResultsDialog::save() {
  // The name is checked at the tap: the last name check may be up to 250 ms old.
  if (decided_ || !hasName(nameField().text())) return;
  decided_ = true;
  const Text name = withoutOuterBlanks(nameField().text());
  controller_.finhighScore().add(name, points_, 0, rounds_);
  auto so = storage::StorageObject::getLocal(kStore);
  so->data()["state"] = storage::Value(name);
  // A failed write is told by the storage; the name stays in memory for this run.
  static_cast<void>(so->flush());
  // The high-score screen goes back to the board when it leaves.
  handedOver_ = true;
  close();
  controller_.showHighScore();
}

void ResultsDialog::play() {
  if (decided_) return;
  decided_ = true;
  controller_.mainScreen();
  fadeOut([this] {
    removeSelf();
    Vexilune::menuStatus = "inGame";
  });
}

void ResultsDialog::close() {
  fadeOut([this] {
    removeSelf();
    if (!handedOver_) controller_.mainScreen();
  });
}

void ResultsDialog::fadeOut(std::function<void()> atEnd) {
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kFadeOutSeconds, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  fade_->once("motionFinish", [me, atEnd = std::move(atEnd)](Event&) {
    if (me.lock()) atEnd();
  });
}

void ResultsDialog::removeSelf() {
  auto keep = self();
  if (!parent()) return;
  leaving_ = true;
  parent()->removeChild(this);
  leaving_ = false;
}

void ResultsDialog::dispose() {
  check_.stop();
  // The fade is only stopped: dispose may run inside its last event.
  if (fade_) fade_->stop();
  for (Panel& p : panels_) {
    if (p.play) p.play->dispose();
    if (p.save) p.save->dispose();
  }
  newLanguage_.reset();
  windowData_.reset();  // shared with the next dialog at the same scale
  window_.reset();
  windowArt_.reset();
  removeChildren();
}
