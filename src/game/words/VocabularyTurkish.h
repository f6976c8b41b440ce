// VocabularyTurkish is the Turkish word list (word-list language "tr"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/tr/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyTurkish : public Vocabulary {
 public:
  VocabularyTurkish();
};
