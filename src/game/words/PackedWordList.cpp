/*
 * Walks the text once, entry by entry; `nameNext` carries over from an empty entry to the one
 * after it.
 */
#include "game/words/PackedWordList.h"

std::vector<Vocabulary::TopCategory> PackedWordList::unpack(std::u16string_view packed) {
  std::vector<Vocabulary::TopCategory> list;
  std::vector<Text>* words = nullptr;
  bool nameNext = false;

  const char16_t* p = packed.data();
  const char16_t* const end = p + packed.size();
  while (p != end && *p != u'\n') ++p;  // what stands before the first line feed is no entry
  while (p != end) {
    const char16_t* start = ++p;  // past the line feed
    while (p != end && *p != u'\n') ++p;
    std::u16string_view entry(start, static_cast<std::size_t>(p - start));
    if (nameNext) {
      Vocabulary::TopCategory& top = list.emplace_back();
      top.name = Text(entry);
      top.block.push_back({u"-", {}});
      // `words` points into the newest element of `list`. Growing the list may move its elements,
      // so the pointer is set anew after every `emplace_back`.
      words = &top.block.front().words;
      nameNext = false;
    } else if (entry.empty()) {
      nameNext = true;
    } else if (words) {
      words->emplace_back(entry);
    }
  }
  return list;
}
