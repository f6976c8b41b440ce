// DashRow: one word row, with as many slots as the word has characters. It decides each guess —
// hit or miss, the points of a hit, and the solved word with its bonus — picks the hint letter and
// shows the solution.
#pragma once

#include <memory>
#include <vector>

#include "audio/SoundObject.h"
#include "game/dashRow/DashButton.h"

class LetterRows;
class Vexilune;

class DashRow : public Clip {
 public:
  void artReady() override;

  void init(Vexilune* sp, const Text& word, const std::vector<unsigned>& colors);
  void checkLetter(char16_t let);
  // The folded letter of a random hidden slot, or 0 when none is hidden.
  char16_t giveHint();
  void finish();

  int slotCount() const { return static_cast<int>(slots_.size()); }
  const std::vector<std::shared_ptr<DashButton>>& slots() const { return slots_; }
  // Every slot is guessed or shown from the start.
  bool solved() const;
  int faults() const { return faults_; }
  void setFaults(int f) { faults_ = f; }
  // Counts the misses of the word again from the keyboard: the used keys whose letter is in no slot.
  void countFaults(const LetterRows& keys);

  storage::Value statuss() const;
  void setStatuss(const Text& word, const storage::Value& a);

  // Points of one hit: ceil((1 + r/3) × (40 / n) + max(300 / (t + 100), 1)).
  static int hitPoints(double r, int n, double t);
  // Bonus of a solved word: ceil(79 / (misses + 1)).
  static int solveBonus(int misses);

 private:
  Vexilune* sp_ = nullptr;
  std::vector<std::shared_ptr<DashButton>> slots_;
  int faults_ = 0;
  SoundObject applause_{"sound/applause.mp3"};
  SoundObject suc_{"sound/suc.mp3"};
};
