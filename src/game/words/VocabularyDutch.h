// VocabularyDutch is the Dutch word list (word-list language "nl"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/nl/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyDutch : public Vocabulary {
 public:
  VocabularyDutch();
};
