// The flag table, its frames and its pictures.
#include "highscore/Ip2Flag.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "highscore/FlagClip.h"
#include "runtime/assets/PictureFolder.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/VectorArt.h"

namespace {

TEST(Ip2FlagTest, TheTableIsSortedAndWhole) {
  EXPECT_TRUE(std::is_sorted(Ip2Flag::posInCode.begin(), Ip2Flag::posInCode.end()));
  // Equal entries are neighbours only because the table is sorted, so this rules out duplicates
  // only together with the check above.
  EXPECT_EQ(std::adjacent_find(Ip2Flag::posInCode.begin(), Ip2Flag::posInCode.end()), Ip2Flag::posInCode.end());
  for (const char* withdrawn : {"an", "cs"}) EXPECT_NE(Ip2Flag::frameOf(text::fromUtf8(withdrawn)), 0);
}

TEST(Ip2FlagTest, CodesShowTheirFramesAndUnknownCodesHideTheClip) {
  struct Case {
    const char16_t* code;
    int frame;
  };
  auto flag = make<FlagClip>();
  for (Case c : {Case{u"ad", 1}, Case{u"an", 8}, Case{u"cs", 49}, Case{u"de", 55}, Case{u"fam", 68}, Case{u"fi", 69},
                 Case{u"gb", 76}, Case{u"us", 226}, Case{u"zw", 242}, Case{u"DE", 55}, Case{u"Us", 226}}) {
    // Hidden before each call, so a visible clip afterwards proves that adjustFlag turned it on
    // and is not left over from the case before.
    flag->setVisible(false);
    Ip2Flag::adjustFlag(c.code, *flag);
    EXPECT_TRUE(flag->visible()) << text::toUtf8(c.code);
    EXPECT_EQ(flag->currentFrame(), c.frame) << text::toUtf8(c.code);
  }
  // Not in the table: hidden, on the frame shown before.
  Ip2Flag::adjustFlag(u"de", *flag);
  // The look-up ignores case, as "DE" and "Us" above show, but takes the whole string: " de" and
  // "deu" miss although they contain a known code.
  for (const char16_t* code : {u"gg", u"ss", u"uk", u"", u"none", u"non", u" de", u"d\u00E9", u"deu"}) {
    Ip2Flag::adjustFlag(code, *flag);
    EXPECT_FALSE(flag->visible()) << text::toUtf8(code);
    EXPECT_EQ(flag->currentFrame(), 55) << text::toUtf8(code);
  }
}

TEST(Ip2FlagTest, EveryEntryHasAPictureDrawnWithinTheFlagBox) {
  for (std::string_view code : Ip2Flag::posInCode) {
    auto art = Ip2Flag::pictures().picture(std::string(code), FlagClip::kWidth, FlagClip::kHeight);
    ASSERT_TRUE(art) << code;
    Rect b = art->bounds();
    // The picture has to reach all four edges of the box; 0.01 allows for rounding.
    EXPECT_TRUE(b.x <= 0.01 && b.y <= 0.01 && b.right() >= FlagClip::kWidth - 0.01 &&
                b.bottom() >= FlagClip::kHeight - 0.01)
        << code;
  }
  // Drawn inside a margin: the picture covers its box and nothing past it, also where the source
  // drawing reaches beyond its own edges.
  for (const char* code : {"de", "zw", "ai", "fam"}) {
    VectorArt leaf(Ip2Flag::pictures().picture(code, FlagClip::kWidth, FlagClip::kHeight));
    BitmapData bmp(60, 50);
    bmp.draw(leaf, Matrix::translation(10, 10));
    EXPECT_EQ(bmp.getPixel32(30, 25) >> 24, 0xFFu) << code;
    // A pixel of 0 is fully transparent. The box starts at 10,10, so the probes at 8 lie two
    // pixels before its left and top edges, and 52 and 42 lie past the other two.
    for (auto [x, y] : {std::pair{8, 25}, {52, 25}, {30, 8}, {30, 42}}) EXPECT_EQ(bmp.getPixel32(x, y), 0u) << code;
  }
  // A name with a path in it gets no picture, even though it ends in a code that has one.
  EXPECT_FALSE(Ip2Flag::pictures().picture("../flags/de", 40, 30));
  EXPECT_FALSE(Ip2Flag::pictures().picture("no-such-flag", 40, 30));
}

}  // namespace
