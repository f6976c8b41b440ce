// ThemeInstance: the base of the two board themes. Start-up sets `oldScreen` with the screen family:
// true on the 960 and 1136 families, false on the 1066 family; the themes pick their backgrounds
// and the saved game its storage name from it.
#pragma once

class ThemeInstance {
 public:
  static bool oldScreen;
};
