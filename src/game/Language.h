// Language: a clip with one frame per interface language (en 1, de 2, es 3, fr 4, it 5) that shows
// the frame of the language in force when it is made.
#pragma once

#include "runtime/display/Clip.h"

class Language : public Clip {
 public:
  void artReady() override;
};
