/*
 * Gives the app-wide country code its starting value at program start.
 */
#include "ads/SmaatoProvider.h"

Text SmaatoProvider::countryCode = u"non";
