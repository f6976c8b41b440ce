/*
 * Keeps all rows in rows_ but only the row of the current word on display, and forwards guesses,
 * hints and the solution to it. current() picks that row from aktLetters; being static, this
 * length is the same for every holder. init binds the row to the game and swaps it in, while
 * setStatuss changes only the length and the slots.
 */
#include "game/dashRow/DashRows.h"

int DashRows::aktLetters = -1;

void DashRows::artReady() {
  rows_.clear();
  for (int i = 0;; ++i) {
    auto row = child<DashRow>("dashrow" + std::to_string(i) + "_mc");
    if (!row) break;
    rows_.push_back(row);
  }
  // The rows leave the display but live on in rows_ until init shows one.
  for (auto& r : rows_) removeChild(r);
}

DashRow* DashRows::current() const {
  // Lengths count from 1 and indexes from 0, so a 5-letter word uses rows_[4]. The starting value
  // -1 gives no row, and the forwarding calls then do nothing.
  if (aktLetters < 1 || aktLetters > rowCount()) return nullptr;
  return rows_[aktLetters - 1].get();
}

void DashRows::init(int letters, const Text& word) {
  if (letters > rowCount()) throw std::length_error("not enough space for word");
  // A length below 1 is ignored and leaves the previous row in play.
  if (letters < 1) return;
  aktLetters = letters;
  for (auto& r : rows_)
    if (r->parent() == this) removeChild(r);
  addChild(rows_[letters - 1]);
  rows_[letters - 1]->init(sp_, word, colors);
}

void DashRows::checkLetter(char16_t let) {
  if (auto* r = current()) r->checkLetter(let);
}

char16_t DashRows::getHint() {
  auto* r = current();
  return r ? r->giveHint() : 0;
}

void DashRows::finish() {
  if (auto* r = current()) r->finish();
}

storage::Value DashRows::statuss() const {
  auto* r = current();
  return storage::Value(
      storage::Value::Array{storage::Value(aktLetters), r ? r->statuss() : storage::Value(storage::Value::Array{})});
}

bool DashRows::validStatuss(const Text& word, const storage::Value& a) {
  // Anything but an array reads as nulls, and a length that is no number as -1, which no word has.
  if (a.size() != 2 || !a.at(1).isArray()) return false;
  // For TEA the state must be 3 followed by three pairs. These checks are what let setStatuss read
  // one entry per slot.
  if (a.at(0).asNumber(-1) != static_cast<double>(word.size())) return false;
  const auto& slots = a.at(1);
  if (slots.size() != word.size()) return false;
  for (const auto& s : slots.asArray())
    if (s.size() != 2 || !s.at(0).isBool() || !s.at(1).isBool()) return false;
  return true;
}

void DashRows::setStatuss(const Text& word, const storage::Value& a) {
  aktLetters = a.at(0).asInt(aktLetters);
  if (auto* r = current()) r->setStatuss(word, a.at(1));
}
