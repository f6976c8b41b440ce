/*
 * Unpacks the packed Portuguese text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyPortuguese.h"

#include "game/words/PackedWordList.h"

VocabularyPortuguese::VocabularyPortuguese() {
  categorized = PackedWordList::unpack(PackedWordList::portuguese);
  init();
}
