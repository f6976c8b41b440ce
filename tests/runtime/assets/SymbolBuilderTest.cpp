#include "runtime/assets/SymbolBuilder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<ArtSymbol> build(const std::string& markup) {
  return SymbolBuilder(SvgDocument::fromString(markup)).build();
}

// The first picture layer of `node` or of its first child, drawn at 1:1 and read at (x, y) as
// 0xRRGGBB (0 where nothing is drawn).
unsigned pixel(const ArtNode& node, int x, int y) {
  const SvgFragment* layer = nullptr;
  for (const auto& item : node.items) {
    if (item.layer) layer = item.layer.get();
    else if (item.node && !item.node->items.empty()) layer = item.node->items.front().layer.get();
    if (layer) break;
  }
  if (!layer) return 0;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), cairo_destroy);
  layer->draw(cr.get());
  cairo_surface_flush(s.get());
  auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s.get()) +
                                                y * cairo_image_surface_get_stride(s.get()));
  return row[x] & 0xFFFFFF;
}

}  // namespace

// Each picture carries only the shared definitions it uses; what those refer to in turn (a
// gradient's stops taken from another, a mask's pattern) must come with them.
TEST(SymbolBuilderTest, PicturesCarryTheDefinitionsTheyReferToAndTheirs) {
  const std::string defs = R"svg(<defs>
      <linearGradient id="red"><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#ff0000"/></linearGradient>
      <linearGradient id="viaHref" xlink:href="#red"/>
      <linearGradient id="unused"><stop offset="0" stop-color="#0000ff"/></linearGradient>
      <pattern id="dots" patternUnits="userSpaceOnUse" width="100" height="100"><rect width="100" height="100" fill="url('#viaHref')"/></pattern>
      <mask id="whole"><rect width="100" height="100" fill="#ffffff"/></mask>
    </defs>)svg";
  const std::string head =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100">)svg";
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"gradient through href", R"svg(<rect width="100" height="100" fill="url(#viaHref)"/>)svg"},
      {"pattern then gradient", R"svg(<rect width="100" height="100" style="fill: url(#dots)"/>)svg"},
      {"named group's own fill", R"svg(<g id="part" fill="url(#viaHref)"><rect width="100" height="100"/></g>)svg"},
      {"named shape with mask",
       R"svg(<rect id="shape" width="100" height="100" fill="url(#viaHref)" mask="url(#whole)"/>)svg"},
  };
  for (const auto& c : cases) {
    auto sym = build(head + defs + c.body + "</svg>");
    ASSERT_TRUE(sym) << c.what;
    EXPECT_EQ(pixel(*sym->root, 50, 50), 0xFF0000u) << c.what;
  }
}

TEST(SymbolBuilderTest, AnEmptyDocumentBuildsNoSymbol) {
  EXPECT_FALSE(build("<svg"));
  EXPECT_FALSE(build("<notsvg/>"));
  auto bare = build(R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->root->items.empty());
}

// An editor's made-up id is no name, but `data-name` names a child whatever it reads like.
TEST(SymbolBuilderTest, DataNameNamesAChildWhoseIdLooksMadeUp) {
  auto sym = build(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
      <text id="text1" font-size="20">made up</text>
      <text id="text2" data-name="text2" font-size="20">named</text>
      <g id="g7" data-name="label_mc"><rect width="10" height="10"/></g></svg>)svg");
  ASSERT_TRUE(sym);
  std::vector<std::string> names;
  for (const auto& item : sym->root->items)
    if (item.kind != ArtItem::Kind::Layer) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"text2", "label_mc"}));
}
