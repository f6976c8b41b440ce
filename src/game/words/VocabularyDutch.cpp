/*
 * Unpacks the packed Dutch text into `categorized`, then runs `init`.
 */
#include "game/words/VocabularyDutch.h"

#include "game/words/PackedWordList.h"

VocabularyDutch::VocabularyDutch() {
  categorized = PackedWordList::unpack(PackedWordList::dutch);
  init();
}
