#include "runtime/assets/SymbolBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<ArtSymbol> build(const std::string& markup) {
  return SymbolBuilder(SvgDocument::fromString(markup)).build();
}

}  // namespace

TEST(SymbolBuilderTest, AnEmptyDocumentBuildsNoSymbol) {
  EXPECT_FALSE(build("<svg"));
  EXPECT_FALSE(build("<notsvg/>"));
  auto bare = build(R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->root->items.empty());
}
