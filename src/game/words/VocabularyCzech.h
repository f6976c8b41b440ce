// VocabularyCzech is the Czech word list (word-list language "cs"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/cs/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyCzech : public Vocabulary {
 public:
  VocabularyCzech();
};
