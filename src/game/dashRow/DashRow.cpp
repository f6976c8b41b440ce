/*
 * Each guess is tried on the slots. A miss faults the hangman and is counted, a hit adds points,
 * and the guess that completes the word stops the timer, pays the bonus and brings up the continue
 * button. init has to run before guesses count, since score, timer and hangman are reached through
 * the controller it stores. statuss and setStatuss carry the slots alone; the miss count is
 * restored apart, by setFaults or countFaults.
 */
#include "game/dashRow/DashRow.h"

#include <cmath>

#include "game/Hangman.h"
#include "game/Vexilune.h"
#include "game/details/A2Score.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "game/tools/StopWatchWrapper.h"
#include "game/tools/ToolPanel.h"
#include "runtime/Random.h"

void DashRow::artReady() {
  slots_.clear();
  for (int i = 1;; ++i) {
    auto slot = child<DashButton>("targetField" + std::to_string(i) + "x");
    if (!slot) break;
    slots_.push_back(slot);
  }
}

// Short words and quick guesses pay more. With r = 0.5, n = 5 and t = 50 the sum is 1.167 × 8 + 2
// = 11.33, so 12 points; from t = 200 on the time part stays at 1.
int DashRow::hitPoints(double r, int n, double t) {
  if (n <= 0) n = 1;
  return static_cast<int>(std::ceil((1 + r / 3) * (40.0 / n) + std::max(300.0 / (t + 100), 1.0)));
}

int DashRow::solveBonus(int misses) { return static_cast<int>(std::ceil(79.0 / (misses + 1))); }

void DashRow::init(Vexilune* sp, const Text& word, const std::vector<unsigned>& colors) {
  sp_ = sp;
  faults_ = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i]->colors = colors;
    // A word shorter than the row is padded with spaces; characters beyond the last slot are
    // dropped.
    slots_[i]->init(i < word.size() ? word[i] : u' ');
  }
}

bool DashRow::solved() const {
  for (const auto& s : slots_)
    if (!s->isdone()) return false;
  return true;
}

void DashRow::checkLetter(char16_t let) {
  // A row never laid (init binds it to the game) holds no word.
  if (!sp_ || !DashButton::guessable(let)) return;
  bool hit = false;
  // matches stands left of the ||, so it runs on every slot even after a hit; swapped, a repeated
  // letter would stop at its first slot.
  for (auto& s : slots_) hit = s->matches(let) || hit;
  if (!hit) {
    sp_->hangman->fault();
    ++faults_;
  } else {
    // Points are added once per guess, however many slots matched.
    sp_->score->setScore(sp_->score->score() + hitPoints(Random::next(), slotCount(), sp_->myTools().timer()->time()));
  }
  if (!solved()) return;
  // While this is set, LetterButton::press ignores clicks, so no further guess arrives.
  Hangman::stepping = true;
  applause_.playSound();
  sp_->myTools().timer()->stopTimer2();
  // The bonus needs the miss count, so it is paid before faults_ is cleared: 0 misses give 79, 1
  // gives 40, 3 give 20.
  sp_->score->setScore(sp_->score->score() + solveBonus(faults_));
  sp_->menuRow->continueState(false);
  faults_ = 0;
  suc_.playSound();
  if (Vexilune::_is2PlayerGame) {
    // The point goes to the player who is not the active one: play2Score while _isActivePlayer1 is
    // set.
    auto& guesser = sp_->_isActivePlayer1 ? sp_->play2Score : sp_->play1Score;
    guesser->setScore(guesser->score() + 1);
  }
}

// A disabled key counts as used. For the word TEA with A, E and X used, only X is in no slot, so
// the result is 1.
void DashRow::countFaults(const LetterRows& keys) {
  int misses = 0;
  for (const auto& key : keys.letters()) {
    if (key->enabled()) continue;
    bool inWord = false;
    for (const auto& slot : slots_) inWord = slot->matches(key->myLetter(), true) || inWord;
    if (!inWord) ++misses;
  }
  faults_ = misses;
}

// Draws slot indexes at random without putting them back, so the loop ends after at most
// slotCount() draws.
char16_t DashRow::giveHint() {
  std::vector<int> left;
  for (int i = 0; i < slotCount(); ++i) left.push_back(i);
  while (!left.empty()) {
    size_t at = static_cast<size_t>(std::floor(Random::next() * left.size()));
    // Keeps the index in range should the random number be exactly 1.
    if (at >= left.size()) at = left.size() - 1;
    int i = left[at];
    left.erase(left.begin() + static_cast<long>(at));
    const auto& s = slots_[i];
    if (!s->isdone() && DashButton::guessable(s->myLetter())) return DashButton::downgrade(s->myLetter());
  }
  return 0;
}

void DashRow::finish() {
  Hangman::stepping = true;
  for (auto& s : slots_) s->solution();
}

storage::Value DashRow::statuss() const {
  storage::Value a{storage::Value::Array{}};
  for (const auto& s : slots_) a.push(s->statuss());
  return a;
}

void DashRow::setStatuss(const Text& word, const storage::Value& a) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i]->init(i < word.size() ? word[i] : u' ');
    slots_[i]->setStatuss(a.at(i));
  }
}
