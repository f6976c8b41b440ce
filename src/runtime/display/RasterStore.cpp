#include "runtime/display/RasterStore.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
RasterStore* gShared = nullptr;  // the app's store while it lives
}

std::size_t RasterStore::budgetFor(int w, int h) {
  double area = std::max(0, w) * double(std::max(0, h));
  auto scaled = static_cast<std::size_t>(double(kReferenceBudget) * area / kReferenceArea);
  return std::max(kMinimumBudget, scaled);
}

RasterStore& RasterStore::instance() {
  static RasterStore store;
  gShared = &store;
  return store;
}

RasterStore::~RasterStore() {
  if (gShared == this) gShared = nullptr;
}

std::shared_ptr<RasterStore::Raster> RasterStore::adopt(cairo::SurfacePtr surface, double originX, double originY) {
  auto r = std::make_shared<Raster>();
  cairo_surface_t* s = surface.get();
  r->bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
             static_cast<std::size_t>(cairo_image_surface_get_height(s));
  r->surface = std::move(surface);
  r->originX = originX;
  r->originY = originY;
  r->lastPass = pass_;
  lru_.push_front(r);
  r->place_ = lru_.begin();
  bytes_ += r->bytes;
  trimTo(budget_, r.get());
  return r;
}

void RasterStore::use(Raster& r) {
  r.lastPass = pass_;
  if (r.place_ != lru_.begin()) lru_.splice(lru_.begin(), lru_, r.place_);
}

void RasterStore::release(const std::weak_ptr<Raster>& w) {
  if (auto r = w.lock()) erase(r->place_);
}

void RasterStore::releaseIfAlive(const std::weak_ptr<Raster>& w) {
  if (gShared) gShared->release(w);
}

void RasterStore::erase(std::list<std::shared_ptr<Raster>>::iterator it) {
  bytes_ -= (*it)->bytes;
  lru_.erase(it);
}

void RasterStore::trimTo(std::size_t limit, const Raster* keep) {
  while (bytes_ > limit && !lru_.empty()) {
    auto last = std::prev(lru_.end());
    if (last->get() == keep) break;  // only the newest is left
    erase(last);
    ++evictions_;
  }
}

void RasterStore::dropUnusedSince(std::uint64_t since) {
  // Recently used rasters are at the front: the unused ones form the tail.
  const std::size_t before = bytes_;
  while (!lru_.empty() && lru_.back()->lastPass < since) erase(std::prev(lru_.end()));
#if defined(__GLIBC__)
  // A scene or size change freed many large blocks. glibc keeps freed blocks of that size in
  // its heap (it raised its mapping threshold as they were freed) and reuses them for the next
  // rasters, which keeps steady animation cheap; after a change this large the rest goes back
  // to the system.
  if (before - bytes_ >= kTrimAfter) malloc_trim(0);
#endif
}

void RasterStore::clear() {
  lru_.clear();
  bytes_ = 0;
}

void RasterStore::setBudget(std::size_t bytes) {
  budget_ = bytes;
  trimTo(budget_, nullptr);
}
