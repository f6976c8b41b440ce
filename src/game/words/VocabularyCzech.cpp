/*
 * Unpacks the packed Czech text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyCzech.h"

#include "game/words/PackedWordList.h"

VocabularyCzech::VocabularyCzech() {
  categorized = PackedWordList::unpack(PackedWordList::czech);
  init();
}
