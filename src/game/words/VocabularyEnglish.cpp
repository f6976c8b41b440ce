/*
 * Unpacks the packed English text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyEnglish.h"

#include "game/words/PackedWordList.h"

VocabularyEnglish::VocabularyEnglish() {
  categorized = PackedWordList::unpack(PackedWordList::english);
  init();
}
