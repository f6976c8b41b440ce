// SmaatoProvider: holds the device's country code for the score server (`countryCode`): "non"
// until start-up copies the code the device-information bridge reports into it.
#pragma once

#include "runtime/text/Text.h"

class SmaatoProvider {
 public:
  static Text countryCode;
};
