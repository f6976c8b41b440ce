// Costs of the text engine: laying out one field's text, and rasterising the text image of a
// word slot (a short word at size 91 into a transparent surface at scale 1).
#include <benchmark/benchmark.h>

#include "runtime/text/FontRoles.h"
#include "runtime/text/TextLayout.h"

namespace {

text::TextFormat slotFormat() {
  text::TextFormat f;
  f.font = "DK Crayon Crumble";
  f.size = 91;
  return f;
}

void BM_BuildLayout(benchmark::State& state) {
  text::FontRoles::shared();  // fonts are loaded once per process, not per layout
  const text::TextFormat f = slotFormat();
  for (auto _ : state) {
    text::TextLayout layout(u"ŽÁBA", f, 130, 130);
    benchmark::DoNotOptimize(layout.charBoundaries(3));
  }
}
BENCHMARK(BM_BuildLayout);

void BM_RasteriseTextImage(benchmark::State& state) {
  const text::TextLayout layout(u"ŽÁBA", slotFormat(), 400, 130);
  const int width = static_cast<int>(layout.charBoundaries(3)->x + layout.charBoundaries(3)->width) + 10;
  const int height = static_cast<int>(layout.charBoundaries(3)->height) + 5;
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    layout.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_RasteriseTextImage);

}  // namespace
