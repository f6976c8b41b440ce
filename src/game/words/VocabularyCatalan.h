// VocabularyCatalan is the Catalan word list (word-list language "ca"). Its constructor fills the
// word-list model from the list that the build compiles from src/game/words/lists/ca/.
#pragma once

#include "game/Vocabulary.h"

class VocabularyCatalan : public Vocabulary {
 public:
  VocabularyCatalan();
};
