/*
 * Turns linear progress into eased progress, one formula per curve, after clamping to 0 and 1.
 */
#include "runtime/time/Ease.h"

#include <cmath>

double ease(Ease e, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::RegularIn:
      return t * t;
    case Ease::RegularOut:
      return -t * (t - 2);
    case Ease::RegularInOut:
      // Both halves meet at 0.5; at t = 0.75 the second gives -1.125 + 3 - 1 = 0.875.
      return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::StrongIn:
      return std::pow(t, 5);
    case Ease::StrongOut:
      return 1 - std::pow(1 - t, 5);
    case Ease::StrongInOut:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
  }
  return t;
}
