// GeneralAdiPad: the upgrade advert of tablet screens: GeneralAd's behaviour with artwork of its
// own ("GeneralAdiPad", the same five language frames).
#pragma once

#include "game/GeneralAd.h"

class GeneralAdiPad : public GeneralAd {
 public:
  GeneralAdiPad();
};
