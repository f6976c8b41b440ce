/*
 * Unpacks the packed Spanish text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularySpanish.h"

#include "game/words/PackedWordList.h"

VocabularySpanish::VocabularySpanish() {
  categorized = PackedWordList::unpack(PackedWordList::spanish);
  init();
}
