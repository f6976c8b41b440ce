// ScoreTableLink: what the score-server client needs of the score table it works for: the table id
// and difficulty index, the table's online list and own online entry (which the client's replies
// change), and the word to the high-score screen that a list arrived. The score table implements
// it; tests implement it with plain fields.
#pragma once

#include <optional>
#include <string>

#include "runtime/storage/Value.h"

class ScoreTableLink {
 public:
  using Row = storage::Value::Array;
  using List = storage::Value::Array;

  virtual ~ScoreTableLink() = default;

  // The table id ("vexilune" + difficulty word), sent as `theID`.
  virtual const std::string& objname() const = 0;
  // The difficulty index, told to the screen with each list.
  virtual int indi() const = 0;
  // The online list: rows [name, points, 0, rounds] or [name, points, 0, rounds, country code],
  // texts as the server sent them; none until a list arrived.
  virtual std::optional<List>& onlineList() = 0;
  // The own online entry [name, points, rounds text, position, country code], or none.
  virtual std::optional<Row>& lastHighscore() = 0;
  // A list arrived (`onlineLoaded` of the high-score screen with the difficulty index).
  virtual void onlineLoaded(int indi) = 0;
};
