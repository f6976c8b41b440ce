/*
 * Runs the word entry from first display to handover. The constructor binds the artwork's fields
 * and button, making plain ones where the artwork lacks them, and hooks up the events; coming onto
 * the stage then runs shown(), which empties the fields and starts the fade-in and the check
 * timer. A tap on Okay leads through okay(), which freezes the input and starts the fade-out, to
 * finish(), which runs when that fade ends and writes to the controller. The flag leaving_ spans
 * that stretch and keeps the timer check and further taps from acting in it.
 */
#include "game/results/WordDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/dashRow/DashButton.h"
#include "game/results/ResultButton.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"

namespace {

struct WordDialogTexts {
  const char* language;
  const char16_t* okay;
  const char16_t* word;
  const char16_t* category;
  const char16_t* title;
  const char16_t* prefix;  // before the name; empty where the line starts with it
  const char16_t* request;
};

// The English row has to stay second: textsOf falls back on index 1, not on a search for "en".
constexpr WordDialogTexts kTexts[] = {
    {"de", u"Okay", u"Suchwort", u"Wortkategorie", u"Eingabe Suchwort", u"Spieler", u"gib bitte dein Suchwort an"},
    {"en", u"Okay", u"Search Word", u"Word Category", u"Search Word", u"Player", u"please provide your search word"},
    {"fr", u"Okay", u"Mot", u"Catégorie", u"Mot de recherche", u"", u"veuillez fournir votre mot de recherche"},
    {"es", u"Okay", u"Palabra", u"Categoría", u"Palabra de búsqueda", u"",
     u"por fa proporcione su palabra de búsqueda"},
    {"it", u"Okay", u"Parola", u"Categoria", u"Parola di ricerca", u"",
     u"si prega di fornire il vostro termine di ricerca"},
};

const WordDialogTexts& textsOf(const std::string& language) {
  for (const auto& t : kTexts)
    if (language == t.language) return t;
  return kTexts[1];
}

// The fades: in when shown, out after Okay; and how dark the fader covers the board behind.
constexpr double kFadeInSeconds = 1;
constexpr double kFadeOutSeconds = 0.4;
constexpr double kCoverAlpha = 0.9;
constexpr double kCoverSeconds = 0.8;
// The button's text may reach this far past its look.
constexpr double kOkayRoom = 15;

}  // namespace

const Text WordDialog::kLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    u"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝĀĂĄĆĈĊČĎĐĒĖĘĚĜĞĠĢĤĦĪĮİĴĶĹĻĽŁŃŅŇŌŐŒŔŖŘŚŜŞŠŢŤŪŬŮŰŲŴŶŸŹŻŽƠƯ"
    u"ßàáâãäåçèéêëìíîïðñòóôõöøùúûüýÿāăąćĉċčďđēėęěĝğġģĥħīįıĵķĺļľłńņňōőœŕŗřśŝşšţťūŭůűųŵŷźżžơư";

const Text& WordDialog::wordChars() {
  static const Text chars = kLetters + u" -!";
  return chars;
}

const Text& WordDialog::categoryChars() {
  static const Text chars = kLetters + u" -";
  return chars;
}

// Both limits are worked out at each call, so shown() and playable() go by the value maxWordLen
// has at that moment.
int WordDialog::wordLimit() { return Vexilune::maxWordLen; }
int WordDialog::categoryLimit() { return 2 * Vexilune::maxWordLen; }

Text WordDialog::upperCase(const Text& typed) {
  // The runtime's case mapping keeps every character whose capital would change the length.
  return text::toUpper(typed);
}

// The loop does not stop at the first guessable letter, because a later character outside
// wordChars() must still reject the word. A single "A" already fails on its length, before any
// letter is looked at.
bool WordDialog::playable(const Text& typed) {
  const int n = static_cast<int>(typed.size());
  if (n < 2 || n > wordLimit()) return false;
  bool guessable = false;
  for (char16_t c : typed) {
    if (wordChars().find(c) == Text::npos) return false;
    guessable = guessable || DashButton::guessable(upperCase(Text(1, c))[0]);
  }
  return guessable;
}

// For the name Ann, "en" gives: Player "Ann" please provide your search word. In "fr" the prefix
// is empty, so the line starts at the quoted name, with no blank before it.
Text WordDialog::requestLine(const std::string& language, const Text& name) {
  const WordDialogTexts& t = textsOf(language);
  Text line = Text(u"\"") + name + u"\" " + t.request;
  return *t.prefix ? Text(t.prefix) + u" " + line : line;
}

WordDialog::WordDialog(Vexilune& sp) : sp_(sp) {
  setAlpha(0);
  setName("wordDialog");
  ArtLibrary::instance().populate(*this, "WordDialog");
  // This one panel serves every interface language, whatever its name says; label() writes the
  // texts of the chosen language into it.
  panel_ = child<Clip>("de_bestFinish_mc");
  if (!panel_) {
    std::fprintf(stderr, "vexilune: the word dialog's artwork has no de_bestFinish_mc; its fields stand alone\n");
    panel_ = make<Clip>();
    addChild(panel_);
  }
  word_ = field("input_txt1");
  category_ = field("input_txt2");
  title_ = field("title_txt");
  text1_ = field("text1");
  text2_ = field("text2");
  advice_ = field("advice_txt");
  okay_ = ResultButton::adoptChild(*panel_, "okay_mc", kOkayRoom);
  if (!okay_) {
    okay_ = make<ResultButton>("SubmitButton", kOkayRoom);
    panel_->addChild(okay_);
  }
  okay_->on("interaction", [this](Event&) { okay(); });
  setEditable(false);
  check_.on("timer", [this](Event&) { checkOkay(); });
  on(events::kAddedToStage, [this](Event&) { shown(); });
  on(events::kRemovedFromStage, [this](Event&) { check_.stop(); });
  newLanguage_ = sp_.subscribe("newLanguage", [this](Event&) { label(); });
  // The window's bitmap is drawn when the dialog is first shown; once drawn, it follows the
  // controller's scale when the controller comes onto a stage.
  controllerUp_ = sp_.subscribe(events::kAddedToStage, [this](Event&) {
    if (window_.bitmap()->bitmapData()) renderWindow();
  });
  if (auto art = child<Clip>("window_mc")) {
    removeChild(art);
    window_.art().addChild(art);
    window_.bitmap()->setName("windowBitmap");
    // Index 0 puts the bitmap beneath the panel, so the live fields and the button stay visible
    // above the window.
    addChildAt(window_.bitmap(), 0);
  }
  label();
}

WordDialog::~WordDialog() {
  // The fade's end handler holds a bare pointer to this dialog, so the tween must not run on after
  // it.
  if (fade_) fade_->stop();
  if (okay_) okay_->dispose();
}

std::shared_ptr<TextField> WordDialog::field(const std::string& name) const {
  if (auto f = panel_->child<TextField>(name)) return f;
  // Artwork without the field still gets one, so the dialog works; it is named on standard error.
  std::fprintf(stderr, "vexilune: the word dialog's artwork has no %s\n", name.c_str());
  auto f = make<TextField>();
  f->setName(name);
  panel_->addChild(f);
  return f;
}

void WordDialog::label() {
  const WordDialogTexts& t = textsOf(Settings::chosenLanguage);
  okay_->setMytext(t.okay);
  title_->setText(t.title);
  text1_->setText(t.word);
  text2_->setText(t.category);
  // Off the stage the request line is left alone; shown() writes it with the player who is active
  // by then.
  if (onStage()) advice_->setText(requestLine(Settings::chosenLanguage, sp_.activePlayer()));
}

void WordDialog::renderWindow() {
  if (window_.art().numChildren() == 0) return;
  // Drawn for the scale the dialog is shown at once the controller is on the stage, at least 1.4.
  double scale = kWindowScale;
  if (sp_.onStage()) {
    Matrix m = sp_.concatenatedMatrix();
    // The hypotenuse of a and b is the horizontal scale even under rotation: a = 0.6 and b = 0.8
    // give 1. The controller's matrix is used, multiplied by the dialog's shown scale, so the
    // result does not depend on the dialog being on the stage itself.
    scale = std::max(scale, std::hypot(m.a, m.b) * Settings::kShownScale);
  }
  window_.draw(scale, scale, nullptr);
}

void WordDialog::setEditable(bool on) {
  for (const auto& f : {word_, category_}) {
    f->setInput(on);
    f->setMouseEnabled(on);
    f->setAlpha(1);
  }
}

// Runs at every arrival on the stage, also when finish() puts the dialog back, so each showing
// starts with empty fields and leaving_ cleared.
void WordDialog::shown() {
  Vexilune::menuStatus = "wordScreen";
  renderWindow();
  leaving_ = false;
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
  word_->setText(Text());
  word_->setMaxChars(wordLimit());
  word_->setAllowedChars(text::CharacterSet::of(wordChars()));
  category_->setText(Text());
  category_->setMaxChars(categoryLimit());
  category_->setAllowedChars(text::CharacterSet::of(categoryChars()));
  setEditable(true);
  advice_->setText(requestLine(Settings::chosenLanguage, sp_.activePlayer()));
  // The fields are empty here, so Okay goes dead at once instead of at the timer's first tick.
  okay_->deactivate();
  check_.reset();
  check_.start();
  if (Stage* s = stage()) s->setFocus(word_);
}

void WordDialog::checkOkay() {
  if (leaving_) return;
  if (playable(word_->text())) okay_->activate();
  else okay_->deactivate();
}

void WordDialog::okay() {
  // The tap can come between two checks: the word is checked again as it stands now.
  checkOkay();
  if (leaving_ || !onStage() || !playable(word_->text())) return;
  leaving_ = true;
  check_.stop();
  setEditable(false);
  // Focus moves to the controller only if one of the two fields holds it; focus elsewhere stays
  // put.
  if (Stage* s = stage(); s && (s->focus() == word_ || s->focus() == category_)) s->setFocus(sp_.self());
  typedWord_ = upperCase(word_->text());
  typedCategory_ = upperCase(category_->text());
  // The controller still holds the previous word and category during this call; finish() replaces
  // them after the fade.
  sp_.mainScreen();
  if (fade_) fade_->stop();
  // Starts from the present alpha, so a tap halfway through the fade-in fades from about 0.5 to 0
  // without a jump.
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kFadeOutSeconds, Ease::Linear);
  fade_->once("motionFinish", [this](Event&) { finish(); });
}

void WordDialog::finish() {
  // The parent is noted before the removal, since the dialog needs it to put itself back if the
  // word is refused.
  Container* holder = parent();
  if (holder) holder->removeChild(self());
  // The copy taken at the tap, checked once more before it reaches the word rows.
  if (!playable(typedWord_)) {
    std::fprintf(stderr, "vexilune: the typed word does not fit a word row; the word dialog asks again\n");
    if (!holder) return;
    sp_.fader()->fadeTo(kCoverAlpha, kCoverSeconds);
    // Adding the dialog again triggers shown(), which starts a fresh entry; "wordsDone" is not
    // sent on this path.
    holder->addChild(self());
    return;
  }
  leaving_ = false;
  sp_._activeCategory = typedCategory_;
  // A typed category has no subcategory, so one left from an earlier word is cleared.
  sp_._activeSubCategory = Text();
  sp_._activeWord = typedWord_;
  Vexilune::menuStatus = "inGame";
  // Sent last, so that listeners find the new word, category and menu status in place.
  dispatch("wordsDone");
}
