/*
 * Unpacks the packed French text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyFrench.h"

#include "game/words/PackedWordList.h"

VocabularyFrench::VocabularyFrench() {
  categorized = PackedWordList::unpack(PackedWordList::french);
  init();
}
