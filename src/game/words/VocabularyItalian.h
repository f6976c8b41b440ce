// VocabularyItalian is the Italian word list (word-list language "it"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/it/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyItalian : public Vocabulary {
 public:
  VocabularyItalian();
};
