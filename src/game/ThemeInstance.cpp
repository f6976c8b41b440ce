#include "game/ThemeInstance.h"

bool ThemeInstance::oldScreen = true;
