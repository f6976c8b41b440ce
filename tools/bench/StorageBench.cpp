// Cost of keeping the game's state: one flush of a saved game (write, sync, rename, sync the
// folder), and the JSON work inside it on its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "runtime/storage/Json.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"

namespace {

using storage::Value;

// A saved game as the game keeps one: 14 parts, several of them nested arrays.
Value savedGame() {
  Value::Array slots, keys, players;
  for (char16_t c = u'A'; c <= u'Z'; ++c) keys.push_back(Value::Array{Text(1, c), c % 3 == 0});
  for (int i = 0; i < 11; ++i) slots.push_back(Value::Array{Text(1, static_cast<char16_t>(u'A' + i)), i % 2 == 0});
  for (int i = 0; i < 2; ++i) players.push_back(Value::Array{u"Spieler", 120 * i, 14, 3});
  Value game;
  for (Value part : {Value(7), Value("0"), Value("1"), Value(u"Schmetterling"), Value(std::move(slots)),
                     Value(std::move(keys)), Value(37.5), Value(true), Value(std::move(players)), Value("de"), Value(3),
                     Value(false), Value(84.25), Value(u"01:42")}) {
    game.push(std::move(part));
  }
  return game;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexilune-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    storage::Storage::setDataDir(path_);
  }
  ~Folder() {
    storage::Storage::setDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

void BM_FlushSavedGame(benchmark::State& state) {
  Folder folder;
  auto obj = storage::StorageObject::getLocal("savedGame7");
  obj->data()["state"] = savedGame();
  for (auto _ : state) {
    if (!obj->flush()) state.SkipWithError("flush failed");
  }
  state.SetBytesProcessed(state.iterations() * storage::Json::serialise(obj->data()).size());
}
BENCHMARK(BM_FlushSavedGame)->Unit(benchmark::kMicrosecond);

void BM_SerialiseAndParseSavedGame(benchmark::State& state) {
  Value data(Value::Map{{u"state", savedGame()}});
  for (auto _ : state) {
    std::string json = storage::Json::serialise(data);
    benchmark::DoNotOptimize(storage::Json::parse(json));
  }
}
BENCHMARK(BM_SerialiseAndParseSavedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
