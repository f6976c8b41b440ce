#include "highscore/ScoreStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "ads/SmaatoProvider.h"
#include "runtime/storage/StorageObject.h"

using storage::StorageObject;
using storage::Value;

namespace {

constexpr const char* kMarker = "updatesHigh2";

bool finiteNumber(const Value& v) { return v.isNumber() && std::isfinite(v.asNumber()); }

// Selection sort on the points (element 1), highest first: a later row takes the place only with
// strictly more points, so among equal points the first found stays first.
template <typename T, typename Points>
void selectionSort(std::vector<T>& rows, Points points) {
  if (rows.size() < 2) return;
  for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
    std::size_t best = j;
    for (std::size_t i = j + 1; i < rows.size(); ++i)
      if (points(rows[i]) > points(rows[best])) best = i;
    if (best != j) std::swap(rows[j], rows[best]);
  }
}

// The decimal text of a number of rounds, as the server and the banner read it.
Text roundsText(double rounds) {
  // The shortest text that reads back as the same number.
  char buf[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, rounds);
    if (std::strtod(buf, nullptr) == rounds) break;
  }
  return text::fromUtf8(buf);
}

}  // namespace

bool ScoreStore::reset = false;

namespace {
bool markerApplied = false;
}

void ScoreStore::resetRun() {
  reset = false;
  markerApplied = false;
}

int ScoreStore::difficultyIndex(const std::string& word) {
  if (word == "Normal") return 1;
  if (word == "Hard") return 2;
  return 0;
}

bool ScoreStore::validRow(const Value& v) {
  return v.isArray() && v.size() == 4 && v.at(0).isText() && finiteNumber(v.at(1)) && v.at(2).isNumber() &&
         finiteNumber(v.at(3));
}

bool ScoreStore::validLocalEntry(const Value& v) {
  if (!v.isArray() || v.size() != 4 || !v.at(0).isText() || !finiteNumber(v.at(1)) || !v.at(2).isText()) return false;
  const Value& index = v.at(3);
  return finiteNumber(index) && index.asNumber() == std::floor(index.asNumber());
}

bool ScoreStore::validOnlineEntry(const Value& v) {
  return v.isArray() && v.size() == 5 && v.at(0).isText() && finiteNumber(v.at(1)) && v.at(2).isText() &&
         finiteNumber(v.at(3)) && v.at(4).isText();
}

void ScoreStore::sortList(List& list) {
  selectionSort(list, [](const Value& r) { return r.at(1).asNumber(); });
}

ScoreStore::ScoreStore(const std::string& difficultyWord) {
  indi_ = difficultyIndex(difficultyWord);
  static const char* const kWords[] = {"Easy", "Normal", "Hard"};
  objname_ = std::string("vexilune") + kWords[indi_];
  listStore_ = StorageObject::getLocal(objname_ + "v2");
  loadList();
  applyMarker();
  onlineEntryStore_ = StorageObject::getLocal("lastScore2" + objname_);
  localEntryStore_ = StorageObject::getLocal("lastLocalScore2" + objname_);
  lastHighscore = loadEntry(*onlineEntryStore_, &validOnlineEntry);
  lastLocal_ = loadEntry(*localEntryStore_, &validLocalEntry);
}

ScoreStore::~ScoreStore() = default;

void ScoreStore::loadList() {
  const Value& stored = listStore_->data().get("state");
  if (stored.isNull()) return;
  std::size_t dropped = 0;
  for (const Value& row : stored.asArray()) {
    if (validRow(row)) list_.push_back(row);
    else ++dropped;
  }
  if (!stored.isArray()) {
    listStore_->setAside("holds no list of scores");
  } else if (dropped > 0) {
    // The file is kept aside whole; the rows that read well go on in memory and are written
    // with the next result.
    listStore_->setAside("holds " + std::to_string(dropped) + " score rows of the wrong shape");
  }
  sortList(list_);
}

std::optional<ScoreStore::Row> ScoreStore::loadEntry(StorageObject& so, bool (*valid)(const Value&)) {
  const Value& stored = so.data().get("state");
  if (stored.isNull()) return std::nullopt;
  if (!valid(stored)) {
    so.setAside("holds no own entry");
    return std::nullopt;
  }
  return stored.asArray();
}

void ScoreStore::applyMarker() {
  // Once a run: the flag is shared by the three tables.
  if (markerApplied) return;
  markerApplied = true;
  auto so = StorageObject::getLocal(kMarker);
  Value marker = so->data().get("state");
  if (!marker.isArray()) {
    reset = true;
    marker = Value(Value::Array{Value(true)});
  }
  if (marker.size() < kMarkerLength) {
    reset = true;
    while (marker.size() < kMarkerLength) marker.push(Value(true));
  }
  store(*so, std::move(marker));
}

void ScoreStore::store(StorageObject& so, Value v) {
  so.data()["state"] = std::move(v);
  // A failed write is told by the storage; the value stays in memory and goes with the next one.
  static_cast<void>(so.flush());
}

const ScoreStore::Row* ScoreStore::ownEntry(bool online) const {
  if (online) {
    if (!lastHighscore || lastHighscore->size() < 4) return nullptr;
    double position = (*lastHighscore)[3].asNumber(NAN);
    return position >= 0 ? &*lastHighscore : nullptr;
  }
  if (!lastLocal_ || lastLocal_->size() < 4) return nullptr;
  return (*lastLocal_)[3].asNumber(-1) >= 0 ? &*lastLocal_ : nullptr;
}

void ScoreStore::add(const Text& name, double score, double path, double rounds,
                     const std::function<void(const Row&)>& send) noexcept {
  try {
    const Row row{Value(name), Value(score), Value(path), Value(rounds)};
    sortList(list_);
    while (list_.size() > kKeptRows) list_.pop_back();
    // The new row always stays, below every earlier row of equal or more points.
    std::vector<std::pair<Value, bool>> rows;
    rows.reserve(list_.size() + 1);
    for (auto& r : list_) rows.emplace_back(std::move(r), false);
    rows.emplace_back(Value(row), true);
    selectionSort(rows, [](const std::pair<Value, bool>& r) { return r.first.at(1).asNumber(); });
    list_.clear();
    std::size_t index = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].second) index = i;
      list_.push_back(std::move(rows[i].first));
    }
    const Text shownRounds = roundsText(rounds);
    lastLocal_ = Row{Value(name), Value(score), Value(shownRounds), Value(static_cast<double>(index))};
    store(*localEntryStore_, Value(*lastLocal_));
    lastHighscore = Row{Value(name), Value(score), Value(shownRounds), Value(-1), Value(SmaatoProvider::countryCode)};
    store(*onlineEntryStore_, Value(*lastHighscore));
    store(*listStore_, Value(list_));
  } catch (const std::exception& e) {
    // The result stays as far as it came; the player's game is never lost to a failure here.
    std::fprintf(stderr, "vexilune: a result of %s could not be filed in full: %s\n", objname_.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "vexilune: a result of %s could not be filed in full\n", objname_.c_str());
  }
  if (!send) return;
  try {
    send(Row{Value(name), Value(score), Value(path), Value(rounds)});
  } catch (const std::exception& e) {
    // Not sent: the result stays in the local list, as with no network at all.
    std::fprintf(stderr, "vexilune: a result of %s was not sent: %s\n", objname_.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "vexilune: a result of %s was not sent\n", objname_.c_str());
  }
}
