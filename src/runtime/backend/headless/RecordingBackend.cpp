/*
 * Plays the platform's side from memory: waiting returns at once and moves the clock, never
 * backwards.
 */
#include "runtime/backend/headless/RecordingBackend.h"

#include <cmath>

bool RecordingBackend::pump(InputSink& sink) {
  // Taken out first, so input queued by a handler waits for the next pump.
  auto input = std::move(input_);
  input_.clear();
  for (auto& in : input) in(sink);
  return open_;
}

void RecordingBackend::present(cairo_surface_t*, const DamageRegion& damage) { presents_.push_back(damage.rects()); }

void RecordingBackend::waitUntil(double ms) {
  waits_.push_back(ms);
  if (std::isfinite(ms) && ms > now_) now_ = ms;
}
