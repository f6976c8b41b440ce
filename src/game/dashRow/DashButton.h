// DashButton: one slot of a word row — a dash, and above it the slot's character, hidden until it
// is guessed (or shown from the start for a blank, which hides the whole slot, and for any
// character that has no key). It also draws the solution in the solution colour.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class DashButton : public Clip {
 public:
  // The 49 characters a word row hides until they are guessed.
  static const Text kGuessable;
  static bool guessable(char16_t c) { return kGuessable.find(c) != Text::npos; }
  // An accented capital folded to its base letter; every other character stays as it is.
  static char16_t downgrade(char16_t c);

  void artReady() override;
  void init(char16_t letter);
  bool matches(char16_t letter, bool test = false);
  bool isdone() const;
  void solution();
  char16_t myLetter() const { return letter_; }
  bool evermatched() const { return evermatched_; }
  bool letterShown() const { return letterShown_; }
  bool solutionShown() const { return solutionShown_; }

  std::vector<unsigned> colors{0xF9B001, 0xF84709};

  storage::Value statuss() const;
  void setStatuss(const storage::Value& a);

 private:
  std::shared_ptr<Bitmap> image(unsigned color);
  void show(bool letter, bool solution);
  std::shared_ptr<DisplayObject> dasher_;
  std::shared_ptr<Bitmap> letterImage_, solutionImage_;
  char16_t letter_ = u' ';
  bool evermatched_ = false;
  // What the slot shows, also for a character the slot face cannot draw (it has no image then).
  bool letterShown_ = false;
  bool solutionShown_ = false;
};
