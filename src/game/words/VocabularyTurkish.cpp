/*
 * Unpacks the packed Turkish text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyTurkish.h"

#include "game/words/PackedWordList.h"

VocabularyTurkish::VocabularyTurkish() {
  categorized = PackedWordList::unpack(PackedWordList::turkish);
  init();
}
