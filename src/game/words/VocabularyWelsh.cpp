/*
 * Unpacks the packed Welsh text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyWelsh.h"

#include "game/words/PackedWordList.h"

VocabularyWelsh::VocabularyWelsh() {
  categorized = PackedWordList::unpack(PackedWordList::welsh);
  init();
}
