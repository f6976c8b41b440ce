/*
 * Runs the per-frame work of display objects in two passes: enterFrame events first, then clip
 * movement. Each pass locks its weak entries into a snapshot, prunes its list and only then calls
 * out, so callbacks can change the lists meanwhile. An entry that has lost its listener or stopped
 * playing is dropped at the next tick and must be added again to come back.
 */
#include "runtime/time/FrameRegistry.h"

#include <algorithm>

#include "runtime/display/Clip.h"

FrameRegistry& FrameRegistry::instance() {
  static FrameRegistry r;
  return r;
}

void FrameRegistry::add(std::weak_ptr<DisplayObject> o) {
  auto sp = o.lock();
  if (!sp) return;
  for (auto& w : listeners_)
    if (w.lock() == sp) return;
  listeners_.push_back(std::move(o));
}

void FrameRegistry::addPlaying(std::weak_ptr<Clip> c) {
  auto sp = c.lock();
  if (!sp) return;
  for (auto& w : playing_)
    if (w.lock() == sp) return;
  playing_.push_back(std::move(c));
}

void FrameRegistry::tick() {
  // Snapshots: listeners may register more objects or drop themselves meanwhile.
  std::vector<std::shared_ptr<DisplayObject>> due;
  for (auto& w : listeners_)
    if (auto sp = w.lock(); sp && sp->hasListener(events::kEnterFrame)) due.push_back(std::move(sp));
  // Pruning comes before the events, so an object newly registered by a handler stays listed and
  // gets its first event at the next tick.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const auto& w) {
                                    auto sp = w.lock();
                                    return !sp || !sp->hasListener(events::kEnterFrame);
                                  }),
                   listeners_.end());
  for (auto& o : due) {
    Event e(events::kEnterFrame);
    o->dispatchEvent(e);
  }
  // Collected after the events, so a clip that a handler has just started and registered already
  // moves in this tick.
  std::vector<std::shared_ptr<Clip>> clips;
  for (auto& w : playing_)
    if (auto sp = w.lock(); sp && sp->isPlaying()) clips.push_back(std::move(sp));
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const auto& w) {
                                  auto sp = w.lock();
                                  return !sp || !sp->isPlaying();
                                }),
                 playing_.end());
  // A playing clip that is off stage stays registered and moves again once it is back.
  for (auto& c : clips)
    if (c->onStage()) c->advance();
}

bool FrameRegistry::busy() const {
  for (const auto& w : listeners_)
    if (auto sp = w.lock(); sp && sp->hasListener(events::kEnterFrame)) return true;
  for (const auto& w : playing_)
    if (auto sp = w.lock(); sp && sp->isPlaying() && sp->onStage()) return true;
  return false;
}

void FrameRegistry::clear() {
  listeners_.clear();
  playing_.clear();
}
