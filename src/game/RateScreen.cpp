#include "game/RateScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BuildConfig.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/results/SubmitButton.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/storage/StorageObject.h"

namespace {

using storage::Value;

constexpr const char* kStore = "isRating";

struct Answer {
  bool loaded = false;
  Value array{Value::Array{Value(false)}};  // as stored, its first element the answer
};
Answer& answer() {
  static Answer a;
  return a;
}

const RateScreenTexts kTexts[] = {
    {"de", u"Rating der App",
     u"Bitte bewerten sie dieses Spiel in dem Apple iTunes Store. Danach wird diese Meldung nicht mehr angezeigt "
     u"werden. Vielen Dank!",
     u"Abbruch", u"Bewerten"},
    {"en", u"Rating of the App",
     u"Please rate this game on the iTunes App store. After you did so this message will no longer show up. Thanks "
     u"so much!",
     u"Cancel", u"Rate"},
    {"es", u"Puntuación de la aplicación",
     u"Por favor, puntúa esta aplicación en la iTune Store de Apple. Después no volverá a mostrarse este mensaje. "
     u"¡Muchas gracias!",
     u"Cancelar", u"Puntuar"},
    {"it", u"Valutazione dell’applicazione",
     u"Ti preghiamo di dare una valutazione di questo gioco nello Store Apple iTunes. Dopodiché questo messaggio non "
     u"verrà più visualizzato. Grazie!",
     u"Esci", u"Valutazione"},
    {"fr", u"Rating de l’App",
     u"Merci de bien vouloir évaluer ce jeu  dans la Apple iTunes Stores. Ce message n’apparâitra alors plus. Merci "
     u"beaucoup!",
     u"Ignorer", u"Evaluer"},
};

}  // namespace

RateScreen::StoreLinks& RateScreen::storeLinks() {
  static StoreLinks links{buildconfig::storeLink, buildconfig::fullStoreLink};
  return links;
}

void RateScreen::initCheck() {
  Answer& a = answer();
  if (a.loaded) return;
  a.loaded = true;
  a.array = Value(Value::Array{Value(false)});
  auto so = storage::StorageObject::getLocal(kStore);
  const Value state = so->data().get("state");  // a copy: setting the file aside empties the data
  if (state.isNull()) return;
  // Only an array whose first element is a Boolean is an answer; anything else counts as not rated
  // and is kept aside rather than written over in silence.
  if (!state.isArray() || state.size() == 0 || !state.at(0).isBool()) {
    so->setAside("does not hold a rating answer");
    if (state.isArray() && state.size() > 0) {
      a.array = state;
      a.array.array()->front() = Value(false);
    }
    return;
  }
  a.array = state;
}

bool RateScreen::isRated() {
  initCheck();
  const Value& first = answer().array.at(0);
  return first.isBool() && first.asBool();
}

void RateScreen::resetForTests() {
  answer() = Answer{};
  storeLinks() = StoreLinks{buildconfig::storeLink, buildconfig::fullStoreLink};
}

const RateScreenTexts& RateScreen::texts(const std::string& language) {
  for (const auto& t : kTexts)
    if (language == t.code) return t;
  return kTexts[1];
}

RateScreen::RateScreen(Vexilune& controller) : sp_(controller) {
  setName("rateScreen");
  setAlpha(0);
  on(events::kAddedToStage, [this](Event&) { entered(); });
  on(events::kRemovedFromStage, [this](Event&) { dispatch("rateDone"); });
  ArtLibrary::instance().populate(*this, "RateScreen");

  adoptButton(rate_, "save_mc");
  adoptButton(cancel_, "play_mc");
  rate_->on("interaction", [this](Event&) { rate(); });
  cancel_->on("interaction", [this](Event&) { close(); });
  // Everything but the buttons leaves the display list for the bitmap drawn of it.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto c = getChildAt(i);
    if (c != rate_ && c != cancel_) base_.art().addChildAt(c, 0);
  }
  addChildAt(base_.bitmap(), 0);

  const RateScreenTexts& t = texts(Settings::chosenLanguage);
  if (auto f = base_.art().child<TextField>("title_txt")) f->setText(t.title);
  if (auto f = base_.art().child<TextField>("text_txt")) f->setText(t.body);
  cancel_->setMytext(t.cancel);
  rate_->setMytext(t.rate);
  // Drawn for the scale the controller will show the prompt at, each way, when that is larger than
  // 1.5: the bitmap then lies pixel for pixel on the stage and is shown without resampling.
  double shownX = 0, shownY = 0;
  if (controller.onStage()) {
    Matrix m = controller.concatenatedMatrix();
    shownX = std::hypot(m.a, m.b) * kScale;
    shownY = std::hypot(m.c, m.d) * kScale;
  }
  base_.draw(std::max(kBaseScale, shownX), std::max(kBaseScale, shownY), sp_.stage());
}

RateScreen::~RateScreen() { dispose(); }

void RateScreen::adoptButton(std::shared_ptr<SubmitButton>& slot, const char* name) {
  slot = ResultButton::adoptChild<SubmitButton>(*this, name);
  if (slot) return;
  // A button the artwork lacks is one of no looks that is never shown, so both always exist.
  std::fprintf(stderr, "vexilune: the rate prompt's artwork has no %s\n", name);
  slot = make<SubmitButton>();
  slot->setName(name);
  slot->setVisible(false);
  addChild(slot);
}

void RateScreen::entered() {
  Vexilune::menuStatus = "rateScreen";
  if (Stage* s = stage()) s->setFocus(self());
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
}

void RateScreen::rate() {
  if (closing_) return;
  const StoreLinks& links = storeLinks();
  const std::string& link = VexiluneMain::fullVersion ? links.full : links.free;
  if (!link.empty()) device::Services::system().openURL(link);
  // The answer is kept whether or not the page opened; a failed write is told by the storage, and
  // the prompt stays away for this run either way.
  Answer& a = answer();
  a.array.array()->front() = Value(true);
  auto so = storage::StorageObject::getLocal(kStore);
  so->data()["state"] = a.array;
  static_cast<void>(so->flush());
  close();
}

void RateScreen::close() {
  if (closing_) return;
  closing_ = true;
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kFadeOutSeconds, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  Vexilune* sp = &sp_;
  fade_->once("motionFinish", [me, sp](Event&) {
    auto d = me.lock();
    if (!d) return;
    if (d->parent()) d->parent()->removeChild(d);
    sp->mainScreen();
  });
}

void RateScreen::dispose() {
  if (fade_) fade_->stop();
  fade_.reset();
  if (rate_) rate_->dispose();
  if (cancel_) cancel_->dispose();
  offAll(events::kAddedToStage);
  offAll(events::kRemovedFromStage);
  removeChildren();
  base_.dispose();
}
