// RasterStore: every raster the compositor keeps between frames — leaf content at the scale it is
// shown at, shared artwork rasters, composed filtered or masked groups — under one memory budget.
// The store owns the pixels; the caches that find a raster again (per object, per shared picture)
// hold only a weak reference, so a raster the store lets go is simply made again on its next use.
// Rasters go least recently used first whenever the bytes held pass the budget, when their holder
// goes or changes, and when the compositor tells that a pass drew the whole stage without them
// (they belong to a size, scale or theme no longer shown). The budget follows the stage's area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include "runtime/display/CairoHandles.h"

class RasterStore {
 public:
  struct Raster {
    cairo::SurfacePtr surface;
    double originX = 0, originY = 0;  // device offset of the top-left from its owner's origin
    std::size_t bytes = 0;
    std::uint64_t lastPass = 0;

   private:
    friend class RasterStore;
    std::list<std::shared_ptr<Raster>>::iterator place_;
  };

  // 64 MiB at a 1080×1920 stage: about eight screenfuls of pixels.
  static constexpr std::size_t kReferenceBudget = 64u << 20;
  static constexpr double kReferenceArea = 1080.0 * 1920.0;
  static constexpr std::size_t kMinimumBudget = 8u << 20;
  // Dropping at least this much at once hands the freed memory back to the system.
  static constexpr std::size_t kTrimAfter = 8u << 20;
  // The budget for a stage: the reference budget scaled by the stage's area, never below the minimum.
  static std::size_t budgetFor(int stageWidth, int stageHeight);

  static RasterStore& instance();
  RasterStore() = default;
  ~RasterStore();
  RasterStore(const RasterStore&) = delete;
  RasterStore& operator=(const RasterStore&) = delete;

  // Takes a finished raster; it counts as used in the current pass. Older rasters go while the
  // store is over its budget (the new one stays even when it alone is larger).
  std::shared_ptr<Raster> adopt(cairo::SurfacePtr surface, double originX, double originY);
  // Marks a raster used now (the most recently used).
  void use(Raster& r);
  // Lets a raster go (its holder changed or went). Safe on an expired reference.
  void release(const std::weak_ptr<Raster>& r);
  // Lets a holder release during the process's end, after the store itself is gone.
  static void releaseIfAlive(const std::weak_ptr<Raster>& r);

  // Passes: the compositor begins one per drawn stage.
  std::uint64_t beginPass() { return ++pass_; }
  std::uint64_t pass() const { return pass_; }
  // Lets go every raster not used since pass `since`.
  void dropUnusedSince(std::uint64_t since);
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return lru_.size(); }
  std::size_t budget() const { return budget_; }
  void setBudget(std::size_t bytes);
  // Rasters let go because of the budget, since the start.
  std::uint64_t evictions() const { return evictions_; }

 private:
  void erase(std::list<std::shared_ptr<Raster>>::iterator it);
  void trimTo(std::size_t limit, const Raster* keep);

  std::list<std::shared_ptr<Raster>> lru_;  // most recently used first
  std::size_t bytes_ = 0;
  std::size_t budget_ = kReferenceBudget;
  std::uint64_t pass_ = 0;
  std::uint64_t evictions_ = 0;
};
