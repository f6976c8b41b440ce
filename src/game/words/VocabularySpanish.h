// VocabularySpanish is the Spanish word list (word-list language "es"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/es/.
#pragma once

#include "game/Vocabulary.h"

class VocabularySpanish : public Vocabulary {
 public:
  VocabularySpanish();
};
