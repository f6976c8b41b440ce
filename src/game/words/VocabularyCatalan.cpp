/*
 * Unpacks the packed Catalan text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyCatalan.h"

#include "game/words/PackedWordList.h"

VocabularyCatalan::VocabularyCatalan() {
  categorized = PackedWordList::unpack(PackedWordList::catalan);
  init();
}
