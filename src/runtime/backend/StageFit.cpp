#include "runtime/backend/StageFit.h"

#include <algorithm>

PixelRect StageFit::fit(int width, int height) {
  int w = std::max(0, width), h = std::max(0, height);
  if (w == 0 || h == 0) return {0, 0, w, h};
  // In 64 bits: a drawable of up to 16384 pixels a side times 178 fits easily.
  long long lw = w, lh = h;
  if (lh * 100 < lw * kMinRatio) w = static_cast<int>(lh * 100 / kMinRatio);       // too wide: full height
  else if (lh * 100 > lw * kMaxRatio) h = static_cast<int>(lw * kMaxRatio / 100);  // too tall: full width
  return {(width - w) / 2, (height - h) / 2, w, h};
}
