// VocabularyPortuguese is the Portuguese word list (word-list language "pt"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/pt/.
// The word-list language list does not offer it: it is built only when "pt" is the stored choice.
#pragma once

#include "game/Vocabulary.h"

class VocabularyPortuguese : public Vocabulary {
 public:
  VocabularyPortuguese();
};
