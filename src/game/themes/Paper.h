// Paper: the pencil-on-paper theme (option "1"): dark letters, its own tints of keys and names,
// and the scribbling sound while the gallows is drawn.
#pragma once

#include "game/ThemeInstance.h"

class Paper : public ThemeInstance {
 public:
  Paper();
};
