/*
 * Unpacks the packed German text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyGerman.h"

#include "game/words/PackedWordList.h"

VocabularyGerman::VocabularyGerman() {
  categorized = PackedWordList::unpack(PackedWordList::german);
  init();
}
