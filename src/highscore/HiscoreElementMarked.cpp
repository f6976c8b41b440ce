/*
 * Copies the player's own entry into the banner's fields and uses alpha as the switch between
 * shown and not shown.
 */
#include "highscore/HiscoreElementMarked.h"

#include <cmath>

HiscoreElementMarked::HiscoreElementMarked() {
  text_.mountOn(*this);
  setMouseEnabled(false);
  width_ = text_.shownWidth();
  height_ = text_.shownHeight();
  setAlpha(0);
}

void HiscoreElementMarked::setLastHighscore(const storage::Value::Array* entry) {
  const double position = entry && entry->size() > 3 ? (*entry)[3].asNumber(NAN) : NAN;
  // A place beyond any list length (or no number at all) is shown as no place.
  if (!entry || !(position >= -1) || position > 1e15) {
    setAlpha(0);
    return;
  }
  // Position 11 becomes place 12. The bounds checked above keep the sum within long long, so the
  // cast is defined.
  current_ = static_cast<long long>(std::trunc(position + 1));
  if (current_ < 0) {
    setAlpha(0);
    return;
  }
  setAlpha(1);
  const storage::Value country = entry->size() > 4 ? (*entry)[4] : storage::Value();
  // The own entry keeps its rounds at index 2 and its position at 3, whereas the list rows take
  // their rounds from index 3.
  text_.show(current_, (*entry)[0], entry->size() > 1 ? (*entry)[1] : storage::Value(),
             entry->size() > 2 ? (*entry)[2] : storage::Value(), entry->size() > 4 ? &country : nullptr);
}
