/*
 * Hands out the live difficulty option itself, by reference and without a copy.
 */
#include "game/SearchTable.h"

#include "game/Settings.h"

const std::string& SearchTable::diff() const { return Settings::difficulty; }
