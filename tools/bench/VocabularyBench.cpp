// Building the largest word list (Italian) and drawing the words of its largest category, with the
// memory the built list holds in its strings and arrays.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/Vocabulary.h"
#include "game/words/VocabularyItalian.h"

namespace {

// Bytes a text holds: the object itself, plus its buffer when that lies outside the object.
std::size_t bytesOf(const Text& s) {
  const char* object = reinterpret_cast<const char*>(&s);
  const char* buffer = reinterpret_cast<const char*>(s.data());
  bool inside = buffer >= object && buffer < object + sizeof(Text);
  return sizeof(Text) + (inside ? 0 : (s.capacity() + 1) * sizeof(char16_t));
}

// Bytes the built list holds in its texts and arrays (not counting the look-up tables).
std::size_t listBytes(const Vocabulary& list, std::size_t& words) {
  const auto& data = list.categorizedData();
  std::size_t bytes = data.capacity() * sizeof(Vocabulary::TopCategory);
  words = 0;
  for (const auto& top : data) {
    bytes += bytesOf(top.name) - sizeof(Text) + top.block.capacity() * sizeof(Vocabulary::Subcategory);
    for (const auto& sub : top.block) {
      bytes += bytesOf(sub.name) - sizeof(Text) + sub.words.capacity() * sizeof(Text);
      for (const Text& word : sub.words) bytes += bytesOf(word) - sizeof(Text);
      words += sub.words.size();
    }
  }
  return bytes;
}

void BM_BuildItalianList(benchmark::State& state) {
  for (auto _ : state) {
    VocabularyItalian list;
    benchmark::DoNotOptimize(list.topCategories().data());
  }
  std::size_t words = 0;
  state.counters["list_bytes"] = static_cast<double>(listBytes(VocabularyItalian(), words));
  state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_BuildItalianList)->Unit(benchmark::kMillisecond);

void BM_WordsOfTheLargestItalianCategory(benchmark::State& state) {
  VocabularyItalian list;
  const auto& data = list.categorizedData();
  auto largest = std::max_element(data.begin(), data.end(), [](const auto& a, const auto& b) {
    return a.block.front().words.size() < b.block.front().words.size();
  });
  const Text top = largest->name;
  const std::vector<Text> whole{u"-"};
  for (auto _ : state) benchmark::DoNotOptimize(list.getVocabulary(top, whole));
  state.counters["words"] = static_cast<double>(largest->block.front().words.size());
}
BENCHMARK(BM_WordsOfTheLargestItalianCategory)->Unit(benchmark::kMicrosecond);

}  // namespace
