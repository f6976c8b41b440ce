// VocabularyPolish is the Polish word list (word-list language "pl"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/pl/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyPolish : public Vocabulary {
 public:
  VocabularyPolish();
};
