// ScoreStore: what one score table keeps for its difficulty — the local list of results saved on
// this device (at most 101 rows, highest points first), the player's own entries (the last saved
// result as the local list and as the score server place it), the online list once the server
// has sent one, and the table's storage objects. The marker "updatesHigh2" decides once per run
// whether the stored server session may be used again (`reset`).
//
// Stored values are checked as they are read: a local row that is not [text, finite number,
// number, finite number] is dropped, an own entry of the wrong shape counts as absent, and a
// value of the wrong shape is set aside (its file kept) with one line on standard error. `add`
// never throws: a result is kept in memory even when storage or the network fail.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

namespace storage {
class StorageObject;
}

class ScoreStore {
 public:
  using Row = storage::Value::Array;
  using List = storage::Value::Array;

  // Earlier rows kept when a result is added; the new one comes on top of them.
  static constexpr std::size_t kKeptRows = 100;
  // Elements of the stored "updatesHigh2" marker.
  static constexpr std::size_t kMarkerLength = 5;

  // Set for the rest of the run when the marker was missing or short: the stored session is then
  // not taken up again.
  static bool reset;
  // Forgets the run's shared state (a new run, in tests).
  static void resetRun();

  // The difficulty word: "Easy", "Normal" or "Hard" (any other word counts as "Easy").
  explicit ScoreStore(const std::string& difficultyWord);
  ~ScoreStore();

  // "Easy" 0, "Normal" 1, "Hard" 2, any other word 0.
  static int difficultyIndex(const std::string& word);

  // The table id ("vexilune" + the difficulty word) and the difficulty index.
  const std::string& objname() const { return objname_; }
  int indi() const { return indi_; }

  // The local list, sorted by points, highest first.
  const List& list() const { return list_; }
  // The online list in the server's order; none until a reply brought one.
  std::optional<List> onlineList;
  // The own local entry [name, points, rounds text, index] and the own online entry [name,
  // points, rounds text, position (−1 until placed), country code].
  const std::optional<Row>& lastLocalHighscore() const { return lastLocal_; }
  std::optional<Row> lastHighscore;

  // The own entry of a tab: the online one while placed (position 0 or more), the local one while
  // its index is 0 or more; else none.
  const Row* ownEntry(bool online) const;

  // Files a finished game [name, score, path (clicks), rounds] and stores the list and both own
  // entries. `send`, when given, then sends the result to the score server; whatever it or the
  // storage do, add returns normally.
  void add(const Text& name, double score, double path, double rounds,
           const std::function<void(const Row&)>& send = nullptr) noexcept;

  // Selection sort on the points, highest first; among equal points the first stays first.
  static void sortList(List& list);
  // Whether a stored value is a local row, an own local entry, an own online entry.
  static bool validRow(const storage::Value& v);
  static bool validLocalEntry(const storage::Value& v);
  static bool validOnlineEntry(const storage::Value& v);

 private:
  void loadList();
  std::optional<Row> loadEntry(storage::StorageObject& so, bool (*valid)(const storage::Value&));
  static void applyMarker();
  static void store(storage::StorageObject& so, storage::Value v);

  std::string objname_;
  int indi_ = 0;
  List list_;
  std::optional<Row> lastLocal_;
  std::shared_ptr<storage::StorageObject> listStore_, localEntryStore_, onlineEntryStore_;
};
