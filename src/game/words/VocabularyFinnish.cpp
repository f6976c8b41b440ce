/*
 * Unpacks the packed Finnish text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyFinnish.h"

#include "game/words/PackedWordList.h"

VocabularyFinnish::VocabularyFinnish() {
  categorized = PackedWordList::unpack(PackedWordList::finnish);
  init();
}
