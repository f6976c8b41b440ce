#include "audio/AudioDialog.h"

#include <algorithm>
#include <cmath>

#include "audio/VolumeControl.h"
#include "game/BackButton.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/storage/StorageObject.h"

namespace {
constexpr double kDefaultMusic = 0;
constexpr double kDefaultEffects = 0.6;
constexpr const char* kStore = "soundVol4";

struct Volumes {
  bool loaded = false;
  double music = kDefaultMusic;
  double effects = kDefaultEffects;
  bool unflushed = false;  // written by a drag, not flushed yet
  std::function<void(double)> musicHook;
  // The sliders of the one dialog, whose knobs the setters move.
  std::weak_ptr<VolumeControl> musicSlider, soundSlider;
};
Volumes& volumes() {
  static Volumes v;
  return v;
}

double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
// Volume × 1000 as stored: a whole number, halves upward.
double stored(double v) { return std::floor(v * 1000 + 0.5); }

// One stored element: a number is held to 0..1000, anything else gives the default.
double element(const storage::Value& state, std::size_t i, double fallback, bool& usable) {
  if (!state.isArray() || state.size() <= i || !state.at(i).isNumber() || !std::isfinite(state.at(i).asNumber())) {
    usable = false;
    return fallback;
  }
  return std::clamp(state.at(i).asNumber(), 0.0, 1000.0) / 1000.0;
}

// The window's layout, in the dialog's coordinates: the editor's children are drawn moved by
// (240, 0) and scaled by 1.3, into a bitmap placed at x = -309; the sliders lie above it.
constexpr double kDrawShiftX = 240;
constexpr double kBitmapX = -309;
constexpr double kPadding = 20;
constexpr double kSliderX = -266.5;
constexpr double kMusicY = 199;
constexpr double kSoundY = 345;

const AudioDialogTexts kTexts[] = {
    {"en", u"Audio", u"Sound Effects", u"Music"},      {"de", u"Audio", u"Soundeffekte", u"Musik"},
    {"es", u"Audio", u"Efectos de sonido", u"Música"}, {"fr", u"Audio", u"Effets sonores", u"Musique"},
    {"it", u"Audio", u"Effetti sonori", u"Musica"},
};
}  // namespace

const AudioDialogTexts& AudioDialog::texts(const std::string& language) {
  for (const auto& t : kTexts)
    if (language == t.code) return t;
  return kTexts[0];
}

void AudioDialog::load() {
  Volumes& v = volumes();
  if (v.loaded) return;
  v.loaded = true;
  auto so = storage::StorageObject::getLocal(kStore);
  const storage::Value state = so->data().get("state");
  if (state.isNull()) return;
  bool usable = state.isArray() && state.size() == 2;
  v.music = element(state, 0, kDefaultMusic, usable);
  v.effects = element(state, 1, kDefaultEffects, usable);
  // The usable elements are taken; a value of another shape keeps its bytes aside and is written
  // over by the next change.
  if (!usable) so->setAside("does not hold a pair of volumes");
}

bool AudioDialog::store(bool flush) {
  Volumes& v = volumes();
  auto so = storage::StorageObject::getLocal(kStore);
  storage::Value state{storage::Value::Array{}};
  state.push(stored(v.music));
  state.push(stored(v.effects));
  if (!flush) {
    if (so->data().get("state") == state) return true;
    so->data()["state"] = std::move(state);
    v.unflushed = true;
    return true;
  }
  so->data()["state"] = std::move(state);
  v.unflushed = !so->flush();
  return !v.unflushed;
}

bool AudioDialog::apply(bool music, double value, bool flush) {
  load();
  Volumes& v = volumes();
  double& slot = music ? v.music : v.effects;
  slot = clamp01(value);
  bool stored = store(flush);
  if (music && v.musicHook) v.musicHook(slot);
  if (auto s = (music ? v.musicSlider : v.soundSlider).lock()) s->setVolume(slot);
  return stored;
}

double AudioDialog::getMusicVolume() {
  load();
  return volumes().music;
}

double AudioDialog::getSoundVolume() {
  load();
  return volumes().effects;
}

bool AudioDialog::setMusicVolume(double v) { return apply(true, v, true); }
bool AudioDialog::setSoundVolume(double v) { return apply(false, v, true); }
void AudioDialog::followMusicVolume(double v) { apply(true, v, false); }
void AudioDialog::followSoundVolume(double v) { apply(false, v, false); }

bool AudioDialog::commitVolumes() {
  if (!volumes().unflushed) return true;
  return store(true);
}

void AudioDialog::setMusicVolumeHook(std::function<void(double)> hook) { volumes().musicHook = std::move(hook); }

SoundObject& AudioDialog::tapSound1() {
  static SoundObject s("sound/Clicking_01.mp3");
  return s;
}
SoundObject& AudioDialog::tapSound2() {
  static SoundObject s("sound/Buttonclicklevel.mp3");
  return s;
}
SoundObject& AudioDialog::tapSound3() {
  static SoundObject s("sound/button_click.mp3");
  return s;
}
SoundObject& AudioDialog::tapSoundContext() {
  static SoundObject s("sound/GentleClick.mp3");
  return s;
}

void AudioDialog::resetForTests() { volumes() = Volumes{}; }

AudioDialog::AudioDialog(EventDispatcher& controller) {
  newLanguage_ = controller.subscribe("newLanguage", [this](Event&) { language(); });
  music_ = make<VolumeControl>(true);
  sound_ = make<VolumeControl>(false);
  volumes().musicSlider = music_;
  volumes().soundSlider = sound_;
  // The stored volumes (or the defaults) are written back at once, so a first start stores
  // [0, 600]; the knobs and the music follow.
  load();
  apply(true, volumes().music, false);
  apply(false, volumes().effects, true);

  setAlpha(0);
  drawing_ = make<Sprite>();
  auto art = ArtLibrary::instance().make("AudioDialog");
  while (art->numChildren() > 0) drawing_->addChild(art->getChildAt(0));
  back_ = make<BackButton>();
  if (auto placed = drawing_->getChildByName("back_mc")) {
    back_->setPosition(placed->x() * kScale, placed->y() * kScale);
    drawing_->removeChild(placed);
  }
  back_->setScale(kScale);
  back_->on("interaction", [this](Event&) { leave(); });
  on(events::kAddedToStage, [this](Event&) { entered(); });
  on(events::kRemovedFromStage, [this](Event&) { dispatch("done"); });

  bitmap_ = make<Bitmap>(nullptr, true);
  bitmap_->setPosition(kBitmapX, 0);
  addChild(bitmap_);
  addChild(back_);
  language();

  sliders_ = make<Sprite>();
  music_->setPosition(kSliderX, kMusicY);
  sound_->setPosition(kSliderX, kSoundY);
  sliders_->addChild(music_);
  sliders_->addChild(sound_);
  addChild(sliders_);
}

AudioDialog::~AudioDialog() {
  if (fade_) fade_->stop();
  if (back_) back_->dispose();
  if (data_) data_->dispose();
}

double AudioDialog::height2() const {
  if (data_) return data_->height() / drawnAt_;
  // Not drawn yet: the height the bitmap will have at scale 1.
  return std::ceil(kScale * drawing_->localBounds().height + kPadding);
}

void AudioDialog::language() {
  const AudioDialogTexts& t = texts(Settings::chosenLanguage);
  if (auto f = drawing_->child<TextField>("title_txt")) f->setText(t.title);
  if (auto f = drawing_->child<TextField>("sound_txt")) f->setText(t.sound);
  if (auto f = drawing_->child<TextField>("audio_txt")) f->setText(t.audio);
  drawnAt_ = 0;
  // The window is drawn when the dialog is first shown; once drawn, it takes the new texts now.
  if (data_) draw();
}

void AudioDialog::draw() {
  // Drawn at the scale the dialog is shown at on the stage (1 off stage), so the window stays
  // sharp on any screen; shown scaled back to 1.3 times the editor's size.
  double shown = 1;
  if (onStage()) {
    Matrix m = concatenatedMatrix();
    shown = std::max(std::hypot(m.a, m.b), 0.01);
  }
  if (drawnAt_ == shown && data_) return;
  drawnAt_ = shown;
  Rect b = drawing_->localBounds();
  int w = static_cast<int>(std::ceil((kScale * b.width + kPadding) * shown));
  int h = static_cast<int>(std::ceil((kScale * b.height + kPadding) * shown));
  if (data_) data_->dispose();
  data_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
  Matrix m = Matrix::scaling(kScale * shown, kScale * shown) * Matrix::translation(kDrawShiftX, 0);
  data_->draw(*drawing_, m, nullptr, true, "best");
  bitmap_->setBitmapData(data_);
  bitmap_->setScale(1 / shown);
}

void AudioDialog::entered() {
  Vexilune::menuStatus = "audioScreen";
  draw();
  if (Stage* s = stage()) s->setFocus(self());
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, 0.5, Ease::Linear);
}

void AudioDialog::leave() {
  if (fade_) fade_->stop();
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, 0.4, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  fade_->once("motionFinish", [me](Event&) {
    auto d = me.lock();
    if (d && d->parent()) d->parent()->removeChild(d);
  });
}
