// VocabularyLatin is the Latin word list (word-list language "la"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/la/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyLatin : public Vocabulary {
 public:
  VocabularyLatin();
};
