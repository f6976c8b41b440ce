// VocabularyEnglish is the English word list (word-list language "en"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/en/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyEnglish : public Vocabulary {
 public:
  VocabularyEnglish();
};
