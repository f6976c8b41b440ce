// VocabularyFinnish is the Finnish word list (word-list language "fi"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/fi/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyFinnish : public Vocabulary {
 public:
  VocabularyFinnish();
};
