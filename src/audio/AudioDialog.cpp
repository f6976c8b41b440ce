#include "audio/AudioDialog.h"

#include <algorithm>
#include <cmath>

#include "runtime/storage/StorageObject.h"

namespace {
struct Volumes {
  bool loaded = false;
  double music = 0;
  double effects = 0.6;
};
Volumes& volumes() {
  static Volumes v;
  return v;
}
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
constexpr const char* kStore = "soundVol4";
}  // namespace

void AudioDialog::load() {
  Volumes& v = volumes();
  if (v.loaded) return;
  v.loaded = true;
  auto so = storage::StorageObject::getLocal(kStore);
  const storage::Value& state = so->data().get("state");
  // [music × 1000, effects × 1000], each clamped to the range; anything else is set aside with its
  // file (one line on standard error) and keeps the defaults.
  if (state.isArray() && state.size() >= 2 && state.at(0).isNumber() && state.at(1).isNumber()) {
    v.music = clamp01(state.at(0).asNumber() / 1000.0);
    v.effects = clamp01(state.at(1).asNumber() / 1000.0);
  } else if (!state.isNull()) {
    so->setAside("does not hold a pair of volumes");
  }
}

bool AudioDialog::store() {
  auto so = storage::StorageObject::getLocal(kStore);
  storage::Value state{storage::Value::Array{}};
  state.push(std::round(volumes().music * 1000));
  state.push(std::round(volumes().effects * 1000));
  so->data()["state"] = std::move(state);
  return so->flush();
}

double AudioDialog::getMusicVolume() {
  load();
  return volumes().music;
}

double AudioDialog::getSoundVolume() {
  load();
  return volumes().effects;
}

bool AudioDialog::setMusicVolume(double v) {
  load();
  volumes().music = clamp01(v);
  return store();
}

bool AudioDialog::setSoundVolume(double v) {
  load();
  volumes().effects = clamp01(v);
  return store();
}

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
