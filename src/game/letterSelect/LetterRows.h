// LetterRows: the letter keyboard, 26 keys A to Z for every language; accented letters are found
// by the key of their base letter. A key's press goes to the word rows of the controller.
#pragma once

#include <vector>

#include "game/letterSelect/LetterButton.h"
#include "runtime/media/Sound.h"

class Vexilune;

class LetterRows : public Clip {
 public:
  static constexpr const char16_t* kLettersEn = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr size_t kKeyCount = 26;

  void artReady() override;
  void reset(Vexilune* sp);
  void basic();
  void setHint(char16_t hint);

  std::vector<int> colors{0xFFFFFF, -1, -1};
  const std::vector<std::shared_ptr<LetterButton>>& letters() const { return letters_; }
  std::shared_ptr<LetterButton> key(char16_t letter) const;

  storage::Value statuss() const;
  void setStatuss(const storage::Value& a);
  static bool validStatuss(const storage::Value& a);

 private:
  Vexilune* sp_ = nullptr;
  std::vector<std::shared_ptr<LetterButton>> letters_;
  media::Sound success_ = media::Sound::fromLibrary("Success");
};
