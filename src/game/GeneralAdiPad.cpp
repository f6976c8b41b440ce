/*
 * Only hands an artwork name to GeneralAd; all behaviour is inherited.
 */
#include "game/GeneralAdiPad.h"

GeneralAdiPad::GeneralAdiPad() : GeneralAd("GeneralAdiPad") {}
