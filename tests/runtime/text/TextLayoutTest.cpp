/*
 * Tests text layout in two ways: by the boxes that `charBoundaries` reports for UTF-16 units, and
 * by the pixels that `draw` leaves on a cairo surface. `format` and `box` keep the first kind
 * short, while `render` copies a drawing into a `Raster` whose ink centres and column runs can be
 * compared with the boxes. Positions include a gutter of 2 units at the left and top of the field,
 * whereas `textWidth` and `textHeight` do not.
 */
#include "runtime/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using text::Align;
using text::CharBox;
using text::TextFormat;
using text::TextLayout;

// cairo draws each glyph from its glyph cache at a whole device pixel, so ink lies within half a
// pixel of where the layout puts it.
constexpr double kSnap = 0.51;

TextFormat format(std::string font, double size, double letterSpacing = 0, Align align = Align::Left) {
  TextFormat f;
  f.font = std::move(font);
  f.size = size;
  f.letterSpacing = letterSpacing;
  f.align = align;
  return f;
}

CharBox box(const TextLayout& layout, int index) {
  // A missing box is recorded as a failure, but the caller goes on with a far-off box instead of
  // reading an empty optional. `ASSERT_TRUE` is not possible here, as it needs a function
  // returning void.
  std::optional<CharBox> b = layout.charBoundaries(index);
  EXPECT_TRUE(b.has_value()) << "unit " << index << " is not measurable";
  return b.value_or(CharBox{-1000, -1000, 0, 0});
}

// The alpha of a layout drawn at `scale` into a transparent surface of w × h pixels.
struct Raster {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied ARGB
  // Takes the top byte of the pixel, 0 to 255, to a range of 0 to 1. Pixels are stored row by row
  // without padding.
  double alpha(int x, int y) const { return (pixels[y * width + x] >> 24) / 255.0; }

  // The alpha-weighted mean column of the ink in columns [x0, x1).
  double centreX(int x0 = 0, int x1 = -1) const {
    // A negative end stands for the full width.
    if (x1 < 0) x1 = width;
    double sum = 0, weighted = 0;
    for (int y = 0; y < height; ++y)
      for (int x = x0; x < x1; ++x) {
        sum += alpha(x, y);
        // Adds 0.5 because a pixel's centre lies half a pixel past its left edge: equal ink in
        // columns 2 and 3 gives (2.5 + 3.5) / 2 = 3.
        weighted += alpha(x, y) * (x + 0.5);
      }
    // Without ink there is no mean, and -1 lies outside the surface.
    return sum > 0 ? weighted / sum : -1;
  }
  double centreY() const {
    double sum = 0, weighted = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        sum += alpha(x, y);
        weighted += alpha(x, y) * (y + 0.5);
      }
    return sum > 0 ? weighted / sum : -1;
  }
  // Runs of columns holding ink, as [first, end) pairs.
  std::vector<std::pair<int, int>> inkRuns() const {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width; ++x) {
      bool ink = false;
      for (int y = 0; y < height && !ink; ++y) ink = alpha(x, y) > 0;
      // A run grows as long as it ends where this column starts. Ink in columns 2, 3 and 6 first
      // gives [2, 3), then [2, 4), and the gap makes column 6 open a new run, [6, 7).
      if (ink && (runs.empty() || runs.back().second != x)) runs.push_back({x, x + 1});
      else if (ink) runs.back().second = x + 1;
    }
    return runs;
  }
};

Raster render(const TextLayout& layout, double scale, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The scale sits on the cairo context, so the layout itself keeps its own units.
  cairo_scale(cr, scale, scale);
  layout.draw(cr);
  cairo_destroy(cr);
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);
  Raster r;
  r.width = width;
  r.height = height;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // cairo may pad its rows, so each row's address is computed from the stride in bytes and not
  // from the width.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) r.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  cairo_surface_destroy(surface);
  return r;
}

TEST(TextLayout, BoxesOfASimpleTextFollowTheFontsAdvances) {
  TextLayout layout(u"Hello", format("Arial", 20), 200, 40);
  // Advances of the "Arial" stand-in, in font units of 2048 to the em.
  const double advances[] = {1479, 1139, 455, 455, 1139};
  // Starts at the left gutter. The first box is 20 * 1479 / 2048 = 14.44 wide, so the second
  // starts at 16.44, and so on without kerning or rounding.
  double x = 2;
  for (int i = 0; i < 5; ++i) {
    CharBox b = box(layout, i);
    EXPECT_NEAR(b.x, x, 1e-3) << i;
    EXPECT_NEAR(b.width, 20 * advances[i] / 2048, 1e-3) << i;
    EXPECT_EQ(b.y, 2);
    EXPECT_EQ(b.height, layout.textHeight());
    x += b.width;
  }
  // The sum of the widths, with the gutter taken off again.
  EXPECT_NEAR(layout.textWidth(), x - 2, 1e-3);
  // Ascent plus descent, not rounded to whole pixels.
  EXPECT_NEAR(layout.textHeight(), 20 * (1854 + 434) / 2048.0, 1e-3);
  EXPECT_EQ(layout.numLines(), 1);
}

TEST(TextLayout, LetterSpacingIsAddedAfterEveryCharacter) {
  const TextLayout plain(u"Hello", format("DK Crayon Crumble", 30), 400, 60);
  for (double spacing : {10.0, 0.8, 1.0, -2.0}) {
    SCOPED_TRACE(spacing);
    const TextLayout spaced(u"Hello", format("DK Crayon Crumble", 30, spacing), 400, 60);
    for (int i = 0; i < 5; ++i) {
      // The spacing of all earlier letters adds up: at 10, the fifth letter starts 40 further
      // right. Each box also contains its own spacing, even the last, so the whole text grows by
      // 50.
      EXPECT_NEAR(box(spaced, i).x, box(plain, i).x + i * spacing, 1e-3) << i;
      EXPECT_NEAR(box(spaced, i).width, box(plain, i).width + spacing, 1e-3) << i;
    }
    EXPECT_NEAR(spaced.textWidth(), plain.textWidth() + 5 * spacing, 1e-3);
  }

  // Drawn, the first letter stays put and the second moves by the spacing, as the boxes say.
  const TextLayout bars(u"II", format("Arial", 40), 200, 60);
  const TextLayout spacedBars(u"II", format("Arial", 40, 20), 200, 60);
  const Raster a = render(bars, 1, 200, 60), b = render(spacedBars, 1, 200, 60);
  const auto runsA = a.inkRuns(), runsB = b.inkRuns();
  // Each "I" must give one separate run of columns, or the centres below would mix both letters.
  ASSERT_EQ(runsA.size(), 2u);
  ASSERT_EQ(runsB.size(), 2u);
  EXPECT_NEAR(b.centreX(runsB[0].first, runsB[0].second), a.centreX(runsA[0].first, runsA[0].second), 0.05);
  EXPECT_NEAR(b.centreX(runsB[1].first, runsB[1].second) - b.centreX(runsB[0].first, runsB[0].second),
              box(spacedBars, 1).x - box(spacedBars, 0).x, kSnap);
}

TEST(TextLayout, AlignmentPlacesEachLineBetweenTheGutters) {
  const Text two = u"ab\nlonger line";
  // Unit 2 is the line break, so the second line covers units 3 to 13.
  const int secondLine = 3;
  struct Case {
    Align align;
    double factor;
  };
  const TextLayout left(two, format("Eraser", 24), 300, 100, true);
  // Serves as the reference for the ink, drawn with left alignment.
  const Raster leftInk = render(TextLayout(u"Hi", format("Eraser", 24), 300, 40), 1, 300, 40);
  for (Case c : {Case{Align::Left, 0}, Case{Align::Center, 0.5}, Case{Align::Right, 1}, Case{Align::Justify, 0}}) {
    const TextLayout layout(two, format("Eraser", 24, 0, c.align), 300, 100, true);
    const double firstWidth = box(layout, 1).x + box(layout, 1).width - box(layout, 0).x;
    const double secondWidth = box(layout, 13).x + box(layout, 13).width - box(layout, secondLine).x;
    // 296 is the field width of 300 less a gutter on each side. The factor says how much of the
    // space left over goes before the line: none, half or all. Justify leaves these lines at the
    // left.
    EXPECT_NEAR(box(layout, 0).x, 2 + (296 - firstWidth) * c.factor, 1e-3);
    EXPECT_NEAR(box(layout, secondLine).x, 2 + (296 - secondWidth) * c.factor, 1e-3);
    // The text is as wide as its widest line, which is the second.
    EXPECT_NEAR(layout.textWidth(), secondWidth, 1e-3);
    EXPECT_NEAR(box(layout, secondLine).y, box(left, secondLine).y, 1e-9);

    // The ink moves with the boxes.
    const TextLayout hi(u"Hi", format("Eraser", 24, 0, c.align), 300, 40);
    // Two drawings are compared and each may be off by `kSnap`, hence twice the tolerance.
    EXPECT_NEAR(render(hi, 1, 300, 40).centreX() - leftInk.centreX(), box(hi, 0).x - 2, 2 * kSnap);
  }

  // A line wider than the field starts at the left gutter whatever the alignment.
  for (Align a : {Align::Center, Align::Right}) {
    const TextLayout wide(u"a rather long line of text", format("Arial", 20, 0, a), 60, 30);
    EXPECT_EQ(box(wide, 0).x, 2);
  }
}

TEST(TextLayout, CharactersWithoutAMeasurableBox) {
  struct Case {
    Text text;
    int index;
    bool measurable;
  };
  // Out-of-range indices, line breaks, a zero-width space and a NUL have no box. In `\r\n` neither
  // unit has one. Ordinary blanks and tabs do, even at the end of the text.
  const Case cases[] = {
      {u"ab", -1, false},
      {u"ab", 2, false},
      {u"", 0, false},
      {u"a\nb", 1, false},
      {u"a\rb", 1, false},
      {u"a\r\nb", 1, false},
      {u"a\r\nb", 2, false},
      {u"a\u2028b", 1, false},
      {u"a\u2029b", 1, false},
      {u"a\u200Bb", 1, false},
      {Text(u"a\0b", 3), 1, false},
      {u"a b", 1, true},
      {u"ab ", 2, true},
      {u"a\tb", 1, true},
      {u"a\nb", 2, true},
      {Text(u"a\0b", 3), 2, true},  // a NUL does not end the text
  };
  for (const Case& c : cases) {
    const TextLayout layout(c.text, format("Bearpaw", 40), 400, 100, true);
    const std::optional<CharBox> b = layout.charBoundaries(c.index);
    EXPECT_EQ(b.has_value(), c.measurable) << text::toUtf8(c.text) << " @" << c.index;
    if (b) {
      EXPECT_GT(b->width, 0);
    }
  }

  // A single-line field cannot show what starts beyond its right edge; a multiline one keeps it.
  const Text row = u"WWWWWWWWWW";
  // The fifth argument makes the field multiline; `cut` differs from `shown` only in that.
  const TextLayout shown(row, format("Arial", 20), 60, 30, true);
  const TextLayout cut(row, format("Arial", 20), 60, 30, false);
  int beyond = 0;
  for (int i = 0; i < 10; ++i) {
    const CharBox b = box(shown, i);
    // The left edge decides, so a letter that is only partly cut off can still be measured.
    if (b.x >= 60) {
      EXPECT_FALSE(cut.charBoundaries(i).has_value()) << i;
      ++beyond;
    } else {
      ASSERT_TRUE(cut.charBoundaries(i).has_value()) << i;
      EXPECT_EQ(cut.charBoundaries(i)->x, b.x);
    }
  }
  // Makes sure that some letters fell beyond the edge and others did not, so both branches above
  // ran.
  EXPECT_GT(beyond, 0);
  EXPECT_LT(beyond, 9);

  const TextLayout empty(u"", format("Arial", 20), 60, 30);
  EXPECT_EQ(empty.textWidth(), 0);
  EXPECT_EQ(empty.textHeight(), 0);
  // An empty text measures zero in both directions yet still counts as one line.
  EXPECT_EQ(empty.numLines(), 1);
}

TEST(TextLayout, SurrogatePairsAndCombiningMarksShareTheirCharactersBox) {
  struct Case {
    Text text;
    int first, last;  // the units of one character
  };
  // The last literal is split because "b" is a hex digit and would otherwise be read as part of
  // the `\xD800` escape.
  const Case cases[] = {
      {u"a\U0001F600b", 1, 2},
      {u"e\u0301x", 0, 1},
      {u"ZA\u030A\u0301Z", 1, 3},
      {u"a\xD800"
       "b",
       1, 1},  // a lone surrogate stands for one replacement character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.text));
    // The spacing of 3 shows that it is added once per character, not once per unit; a second
    // helping inside a pair would move the next box away from the right edge of this one.
    const TextLayout layout(c.text, format("Arial Unicode MS", 30, 3), 400, 60);
    const CharBox whole = box(layout, c.first);
    for (int i = c.first + 1; i <= c.last; ++i) {
      EXPECT_EQ(box(layout, i).x, whole.x);
      EXPECT_EQ(box(layout, i).width, whole.width);
    }
    EXPECT_NEAR(box(layout, c.last + 1).x, whole.x + whole.width, 1e-3);
    // The right edge of the last unit must be the gutter plus the text width.
    EXPECT_NEAR(
        box(layout, static_cast<int>(c.text.size()) - 1).x + box(layout, static_cast<int>(c.text.size()) - 1).width,
        2 + layout.textWidth(), 1e-3);
  }
}

TEST(TextLayout, LinesStackWithLeadingAndWrapAtTheFieldWidth) {
  for (double leading : {5.0, -4.0}) {
    TextFormat f = format("Arial", 20);
    f.leading = leading;
    const TextLayout lines(u"ab\ncd\nef", f, 200, 200, true);
    EXPECT_EQ(lines.numLines(), 3);
    const double h = box(lines, 0).height;
    // Unit 3 is "c" on the second line and unit 7 is "f" on the third. Leading lies between lines
    // only, so three lines contain it twice, and a negative value pulls them together.
    EXPECT_NEAR(box(lines, 3).y, 2 + h + leading, 1e-3);
    EXPECT_NEAR(box(lines, 7).y, 2 + 2 * (h + leading), 1e-3);
    EXPECT_EQ(box(lines, 3).x, 2);
    EXPECT_NEAR(lines.textHeight(), 3 * h + 2 * leading, 1e-3);
  }

  const Text words = u"alpha beta gamma delta epsilon";
  for (double spacing : {0.0, 3.0}) {
    // The last argument turns wrapping on.
    const TextLayout wrapped(words, format("DK Crayon Crumble", 20, spacing), 100, 300, true, true);
    EXPECT_GT(wrapped.numLines(), 2);
    double lastY = -1;
    int unmeasured = 0;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
      const std::optional<CharBox> b = wrapped.charBoundaries(i);
      if (!b) {  // the blank a line wraps at has an empty box
        EXPECT_EQ(words[i], u' ') << i;
        ++unmeasured;
        continue;
      }
      // A change of y marks the first letter of a new line, which must start at the gutter; -1
      // makes this hold for the first line too.
      if (b->y != lastY) {
        EXPECT_NEAR(b->x, 2, 1e-3) << "line starting at " << i;
      }
      // The right gutter starts at 98. The spacing after a line's last letter may reach beyond it,
      // so that much is allowed.
      EXPECT_LE(b->x + b->width, 98 + spacing + 1e-3) << i;
      lastY = b->y;
    }
    // Each wrap uses up exactly one blank, and there is one wrap fewer than there are lines.
    EXPECT_EQ(unmeasured, wrapped.numLines() - 1);
  }
  // A word wider than the field is broken inside.
  EXPECT_GT(TextLayout(u"abcdefghijklmnopqrstuvwxyz", format("Arial", 20), 60, 300, true, true).numLines(), 2);
  // With wrapping off the same word stays on one line, however far it runs past the field.
  EXPECT_EQ(TextLayout(u"abcdefghijklmnopqrstuvwxyz", format("Arial", 20), 60, 300, true, false).numLines(), 1);
}

TEST(TextLayout, PositionsDoNotDependOnTheDrawingScale) {
  const double scale = 1.6875;
  const TextLayout layout(u"Łódź ŽÁ", format("DK Crayon Crumble", 91), 400, 130);
  const double width = layout.textWidth();
  const Raster small = render(layout, 1, 400, 130);
  // The surface grows with the scale: 400 * 1.6875 = 675, and 130 * 1.6875 = 219.4, rounded up to
  // 220.
  const Raster large = render(layout, scale, 675, 220);
  // Drawing at another scale must not change the measurements of the layout.
  EXPECT_EQ(layout.textWidth(), width);
  // The error of the small drawing is multiplied by the scale and the large one adds its own,
  // which gives the factor 1 + scale.
  EXPECT_NEAR(large.centreX(), scale * small.centreX(), (1 + scale) * kSnap);
  EXPECT_NEAR(large.centreY(), scale * small.centreY(), (1 + scale) * kSnap);

  // Metrics are not rounded to whole pixels: a text ten times as large is ten times as big.
  const Text row = u"minimum wage Łódź";
  const TextLayout small10(row, format("DK Crayon Crumble", 9.1), 2000, 100);
  const TextLayout large10(row, format("DK Crayon Crumble", 91), 2000, 200);
  EXPECT_NEAR(large10.textWidth(), 10 * small10.textWidth(), 0.1);
  EXPECT_NEAR(large10.textHeight(), 10 * small10.textHeight(), 0.05);
}

TEST(TextLayout, DrawsInItsColourWithinTheFieldOnly) {
  // At size 91 the letters are larger than the field of 40 by 50, so they would spill over the
  // larger surface if `draw` did not clip.
  TextFormat f = format("Arial", 91);
  f.color = 0x3366CC;
  const Raster r = render(TextLayout(u"HH", f, 40, 50), 1, 160, 120);
  bool opaque = false;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const uint32_t p = r.pixels[y * r.width + x];
      if (x >= 40 || y >= 50) {
        ASSERT_EQ(p, 0u) << x << "," << y;
      }
      // Only fully covered pixels hold the plain colour; along edges the channels are multiplied
      // by a lower alpha.
      if ((p >> 24) == 0xFF) {
        EXPECT_EQ(p, 0xFF3366CCu);
        opaque = true;
      }
    }
  // Without one opaque pixel the colour comparison would never have run.
  EXPECT_TRUE(opaque);
}

TEST(TextLayout, OddFormatsAndFieldsGetSoundDefaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Size is not a number and the spacing is infinite; the field below adds a negative width and a
  // height that is not a number. None of it may leak into the measurements.
  TextFormat f = format("no such font", nan, inf);
  f.leading = -inf;
  const TextLayout layout(u"odd", f, -5, nan, true, true);
  EXPECT_TRUE(std::isfinite(layout.textWidth()));
  EXPECT_TRUE(std::isfinite(layout.textHeight()));
  EXPECT_EQ(render(layout, 1, 10, 10).inkRuns().size(), 0u);  // a field of no size shows nothing
  const TextLayout tiny(u"odd", format("Arial", -3), 100, 100);
  // A negative size still gives text with a positive width.
  EXPECT_GT(tiny.textWidth(), 0);
}

}  // namespace
