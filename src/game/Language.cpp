/*
 * Chooses its frame once, when its artwork is ready.
 */
#include "game/Language.h"

#include "game/Settings.h"
#include "game/ThemeInstance.h"

void Language::artReady() { gotoAndStop(ThemeInstance::roundLabelFrame(Settings::chosenLanguage)); }
