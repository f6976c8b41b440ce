/*
 * Turns the saved game into one stored array and back, refusing anything that does not fit. Saving
 * writes the slots in order under one key; loading reads the same key, checks the raw value as a
 * whole and copies the slots only when every check passes. A slot's place in the array is its
 * number in the enum, so both directions rely on the same order.
 */
#include "game/SavedGame.h"

#include "game/Hangman.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "game/menuRow/MenuRow.h"
#include "runtime/storage/StorageObject.h"

using storage::Value;

namespace {
constexpr const char* kStateKey = "state";
}  // namespace

Value SavedGame::toValue() const {
  Value a{Value::Array{}};
  for (const auto& v : slots_) a.push(v);
  return a;
}

std::string SavedGame::problem(const Value& s) {
  // at() reads null from anything but an array and past its end, which fails every rule below: a
  // map of fourteen entries fits none of them.
  if (s.size() != kSlotCount) return "is not an array of fourteen values";
  auto at = [&s](Slot slot) -> const Value& { return s.at(index(slot)); };
  const Text word = at(Slot::Word).asText();
  const Value& clock = at(Slot::Clock);
  struct Rule {
    bool fits;
    const char* what;
  };
  // The whole table is worked out before the loop looks at its first entry, so the word row's
  // check also runs for an empty or overlong word. The loop then reports the first misfit in this
  // order. The clock takes 0 but not 1e9, and NaN fails its first comparison.
  const Rule rules[] = {
      {at(Slot::TwoPlayerGame).isBool(), "two-player flag"},
      {at(Slot::Category).isText(), "category"},
      {at(Slot::SubCategory).isText(), "subcategory"},
      // A word that is no text reads as empty.
      {!word.empty() && word.size() <= static_cast<size_t>(DashRows::kLongestWord), "word"},
      {at(Slot::Player1Active).isBool(), "player flag"},
      {Hangman::validStatuss(at(Slot::Gallows)), "gallows"},
      {LetterRows::validStatuss(at(Slot::Keys)), "keyboard"},
      {MenuRow::validStatuss(at(Slot::MenuRow)), "menu row"},
      {DashRows::validStatuss(word, at(Slot::WordRow)), "word row"},
      {clock.isNumber() && clock.asNumber() >= 0 && clock.asNumber() < kClockLimit, "clock"},
      {A2Score::validStatus(at(Slot::Player1Score)), "first player's points"},
      {A2Score::validStatus(at(Slot::Player2Score)), "second player's points"},
      {Round::validStatus(at(Slot::Round)), "round"},
      {Score::validStatus(at(Slot::Points)), "points"},
  };
  for (const Rule& r : rules)
    if (!r.fits) return std::string("holds a ") + r.what + " that does not fit";
  return "";
}

std::optional<SavedGame> SavedGame::load(storage::StorageObject& store) {
  const Value& stored = store.data().get(kStateKey);
  // Null means that nothing was saved, which is no misfit, so the store is left as it is.
  if (stored.isNull()) return std::nullopt;
  if (std::string why = problem(stored); !why.empty()) {
    store.setAside("is no saved game: it " + why);
    return std::nullopt;
  }
  SavedGame game;
  for (std::size_t i = 0; i < kSlotCount; ++i) game.slots_[i] = stored.at(i);
  return game;
}

void SavedGame::saveTo(storage::StorageObject& store) const { store.data()[kStateKey] = toValue(); }
