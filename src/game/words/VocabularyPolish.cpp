/*
 * Unpacks the packed Polish text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyPolish.h"

#include "game/words/PackedWordList.h"

VocabularyPolish::VocabularyPolish() {
  categorized = PackedWordList::unpack(PackedWordList::polish);
  init();
}
