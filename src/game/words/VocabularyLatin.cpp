/*
 * Unpacks the packed Latin text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyLatin.h"

#include "game/words/PackedWordList.h"

VocabularyLatin::VocabularyLatin() {
  categorized = PackedWordList::unpack(PackedWordList::latin);
  init();
}
