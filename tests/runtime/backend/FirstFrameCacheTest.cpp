// The frame kept from the last start: shown only under its own key, and never from a bad file.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/backend/FirstFrameCache.h"
#include "tests/support/TestDir.h"

namespace {

FirstFrameCache::Surface frame(int w, int h, double red) {
  FirstFrameCache::Surface s = cairo::makeImage(w, h);
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, red, 0.5, 0.25);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

std::uint32_t firstPixel(cairo_surface_t* s) {
  cairo_surface_flush(s);
  return *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
}

TEST(FirstFrameCache, ShowsOnlyTheFrameOfItsOwnKey) {
  auto dir = uniqueTestDir("first-frame");
  auto art = dir / "Intro.svg";
  std::filesystem::create_directories(dir);
  std::ofstream(art) << "<svg/>";
  std::string key = FirstFrameCache::keyOf(64, 48, {art});
  FirstFrameCache cache(dir / "cache", key);
  EXPECT_FALSE(cache.load(64, 48)) << "nothing kept yet";

  auto a = frame(64, 48, 1.0);
  ASSERT_TRUE(cache.store(a.get()));
  auto back = cache.load(64, 48);
  ASSERT_TRUE(back);
  EXPECT_EQ(firstPixel(back.get()), firstPixel(a.get()));
  EXPECT_FALSE(cache.load(48, 64)) << "another size";

  // Another stage size or changed art is another key: nothing to show, and storing it drops the old frame.
  EXPECT_NE(FirstFrameCache::keyOf(48, 64, {art}), key);
  std::ofstream(art) << "<svg><rect/></svg>";
  std::string changed = FirstFrameCache::keyOf(64, 48, {art});
  EXPECT_NE(changed, key);
  FirstFrameCache other(dir / "cache", changed);
  EXPECT_FALSE(other.load(64, 48));
  ASSERT_TRUE(other.store(frame(64, 48, 0.0).get()));
  EXPECT_FALSE(cache.load(64, 48));
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "cache")) ++files;
  EXPECT_EQ(files, 1);

  // A file that is not a picture shows nothing.
  for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) std::ofstream(e.path()) << "not a png";
  EXPECT_FALSE(other.load(64, 48));
  std::filesystem::remove_all(dir);
}

}  // namespace
