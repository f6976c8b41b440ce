// SavedGame: the game saved when the app goes to the background while a word is in play, and
// restored at the next start. It is one array of fourteen values under "state" in its storage
// object, one value per `Slot`: the flags and texts of the word, then the saved state of each part
// of the board. A stored array is used only when every slot has the kind, range and shape its part
// can take; one that does not fit is set aside (its bytes kept beside the data, the reason on
// standard error) and the game starts anew.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "runtime/storage/Value.h"

namespace storage {
class StorageObject;
}

class SavedGame {
 public:
  enum class Slot : std::size_t {
    TwoPlayerGame,  // Boolean
    Category,       // text: the top category the word came from
    SubCategory,    // text
    Word,           // text of 1 to DashRows::kLongestWord characters
    Player1Active,  // Boolean: player 1 sets the word, player 2 guesses
    Gallows,        // Hangman
    Keys,           // LetterRows
    MenuRow,        // MenuRow
    WordRow,        // DashRows, for the word
    Clock,          // seconds, in [0, kClockLimit)
    Player1Score,   // A2Score
    Player2Score,   // A2Score
    Round,          // Round
    Points,         // Score
  };
  static constexpr std::size_t kSlotCount = 14;
  // The clock of a saved word stays below this many seconds.
  static constexpr double kClockLimit = 1e9;

  const storage::Value& operator[](Slot s) const { return slots_[index(s)]; }
  storage::Value& operator[](Slot s) { return slots_[index(s)]; }

  // The stored form: the array of the fourteen values in slot order.
  storage::Value toValue() const;
  // What makes a stored value unfit to be a saved game, in words ("" when it fits).
  static std::string problem(const storage::Value& stored);

  // The game saved in `store`; nothing when none is saved or the saved one does not fit (which is
  // then set aside).
  static std::optional<SavedGame> load(storage::StorageObject& store);
  // Writes the game into `store` (the caller flushes).
  void saveTo(storage::StorageObject& store) const;

 private:
  static constexpr std::size_t index(Slot s) { return static_cast<std::size_t>(s); }
  std::array<storage::Value, kSlotCount> slots_;
};
