// VocabularyWelsh is the Welsh word list (word-list language "cy"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/cy/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyWelsh : public Vocabulary {
 public:
  VocabularyWelsh();
};
