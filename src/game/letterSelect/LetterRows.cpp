/*
 * Binds each key to a letter by its place in kLettersEn and passes presses to the word rows. reset
 * has to run before guesses and hints work, as it stores the controller and gives the keys their
 * letters. The saved state is a list in key order, restored on top of keys that reset has
 * prepared.
 */
#include "game/letterSelect/LetterRows.h"

#include "audio/SoundObject.h"
#include "game/Vexilune.h"
#include "game/dashRow/DashRows.h"

void LetterRows::artReady() {
  letters_.clear();
  for (size_t i = 0; i < kKeyCount; ++i) {
    auto k = child<LetterButton>("letter" + std::to_string(i) + "_mc");
    // reset and the saved state go by position in letters_, so position and letter agree as long
    // as no key is skipped here.
    if (!k) continue;
    char16_t letter = kLettersEn[i];
    k->on("interaction", [this, letter](Event&) {
      // A keyboard not yet bound to a game (the other theme's) has no word to guess.
      if (sp_) sp_->dashrows->checkLetter(letter);
    });
    letters_.push_back(k);
  }
}

std::shared_ptr<LetterButton> LetterRows::key(char16_t letter) const {
  // Until reset has run, each key still reports the default letter A.
  for (const auto& k : letters_)
    if (k->myLetter() == letter) return k;
  return nullptr;
}

void LetterRows::reset(Vexilune* sp) {
  sp_ = sp;
  for (size_t i = 0; i < letters_.size(); ++i) {
    letters_[i]->colors = colors;
    letters_[i]->init(kLettersEn[i]);
  }
}

void LetterRows::basic() {
  for (auto& k : letters_) k->reset();
}

void LetterRows::setHint(char16_t hint) {
  // 0 is the word row's answer when no hidden letter is left; no key lights up and no sound plays.
  if (!hint) return;
  auto k = key(hint);
  if (!k) return;
  k->highlight();
  success_.play(0, 0, SoundObject::getSoundTransform().volume);
}

storage::Value LetterRows::statuss() const {
  storage::Value a{storage::Value::Array{}};
  for (const auto& k : letters_) a.push(k->statuss());
  return a;
}

bool LetterRows::validStatuss(const storage::Value& a) {
  // The exact count gives setStatuss one entry for each of the 26 keys.
  if (!a.isArray() || a.size() != kKeyCount) return false;
  for (const auto& e : a.asArray())
    if (!LetterButton::validStatuss(e)) return false;
  return true;
}

void LetterRows::setStatuss(const storage::Value& a) {
  for (size_t i = 0; i < letters_.size(); ++i) letters_[i]->setStatuss(a.at(i));
}
