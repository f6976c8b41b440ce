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
#if defined(__GLIBC__)
  // Rasters are large blocks made and freed as scales change. glibc raises its mapping threshold
  // after each large free, after which such blocks come from the heap and are kept by the process
  // when freed; a fixed threshold keeps every block over 128 KiB mapped on its own, so memory the
  // store lets go returns to the system.
  [[maybe_unused]] static const bool mapped = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
#endif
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
  while (!lru_.empty() && lru_.back()->lastPass < since) erase(std::prev(lru_.end()));
}

void RasterStore::clear() {
  lru_.clear();
  bytes_ = 0;
}

void RasterStore::setBudget(std::size_t bytes) {
  budget_ = bytes;
  trimTo(budget_, nullptr);
}
