// DashRows: the holder of the twelve word rows, one per word length; it shows the row of the word
// in play and hands guesses, the hint and the solution to it.
#pragma once

#include <stdexcept>
#include <vector>

#include "game/dashRow/DashRow.h"

class DashRows : public Clip {
 public:
  // The rows of the artwork, one per word length from 1 letter to the longest word.
  static constexpr int kLongestWord = 12;

  // The length of the word in play (shared by the holders of both themes); -1 before the first.
  static int aktLetters;

  void artReady() override;
  void reset(Vexilune* sp) { sp_ = sp; }
  // Lays the word into the row of its length; throws std::length_error("not enough space for
  // word") when it is longer than the longest row, changing nothing.
  void init(int letters, const Text& word);
  void checkLetter(char16_t let);
  char16_t getHint();
  void finish();

  int rowCount() const { return static_cast<int>(rows_.size()); }
  DashRow* current() const;

  std::vector<unsigned> colors{0xF9B001, 0xF84709};

  storage::Value statuss() const;
  void setStatuss(const Text& word, const storage::Value& a);
  // Whether a saved state fits the word: its length, one [Boolean, Boolean] per slot.
  static bool validStatuss(const Text& word, const storage::Value& a);

 private:
  Vexilune* sp_ = nullptr;
  std::vector<std::shared_ptr<DashRow>> rows_;
};
