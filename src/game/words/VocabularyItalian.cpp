/*
 * Unpacks the packed Italian text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyItalian.h"

#include "game/words/PackedWordList.h"

VocabularyItalian::VocabularyItalian() {
  categorized = PackedWordList::unpack(PackedWordList::italian);
  init();
}
