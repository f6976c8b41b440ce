// VocabularyGerman is the German word list (word-list language "de"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/de/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyGerman : public Vocabulary {
 public:
  VocabularyGerman();
};
