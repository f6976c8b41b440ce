// VocabularyFrench is the French word list (word-list language "fr"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/fr/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyFrench : public Vocabulary {
 public:
  VocabularyFrench();
};
