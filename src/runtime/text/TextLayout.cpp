/*
 * Lays a text out once, in the constructor, and answers from that result afterwards. The
 * constructor bounds the format, converts the text to UTF-8 while noting a byte and a character
 * index for each UTF-16 unit, lets Pango break it into lines and records where each line sits in
 * the field. charBoundaries goes from a unit to its byte, finds the line with lineOfByte and takes
 * the letter spacing out of Pango's box; draw paints the same lines. Pango measures in integers,
 * PANGO_SCALE to the pixel, while the field's own values are in pixels.
 */
#include "runtime/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/FontRoles.h"
#include "runtime/text/PangoHandles.h"

namespace text {
namespace {

constexpr double kGutter = 2;
constexpr double kUnit = PANGO_SCALE;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

int toUnits(double px) { return static_cast<int>(std::lround(px * kUnit)); }

bool isLineBreak(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// How Pango shares a letter spacing out around a character: the part before it (the rest goes
// after). The first character of a line gets no part before, the last none after.
int spaceBeforeOf(int spacing) {
  int before = spacing / 2;
  // A spacing of whole pixels is also split at a whole pixel. With 1024 units to the pixel, 3
  // pixels are 3072 units; half is 1536, rounded to 2048 before and leaving 1024 after.
  // charBoundaries subtracts these parts, so they must match Pango's own split.
  if ((spacing & (PANGO_SCALE - 1)) == 0) before = PANGO_UNITS_ROUND(before);
  return before;
}

double alignFactor(Align a) {
  switch (a) {
    case Align::Center:
      return 0.5;
    case Align::Right:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

TextLayout::TextLayout(Text text, TextFormat fmt, double fieldWidth, double fieldHeight, bool multiline, bool wordWrap)
    : text_(std::move(text)),
      format_(std::move(fmt)),
      fieldWidth_(std::max(0.0, finiteOr(fieldWidth, 0))),
      fieldHeight_(std::max(0.0, finiteOr(fieldHeight, 0))),
      multiline_(multiline) {
  // finiteOr comes first because std::clamp lets NaN through. The bounds also keep toUnits well
  // inside the range of int.
  format_.size = std::clamp(finiteOr(format_.size, 12), 1.0, 2000.0);
  format_.letterSpacing = std::clamp(finiteOr(format_.letterSpacing, 0), -1000.0, 1000.0);
  format_.leading = std::clamp(finiteOr(format_.leading, 0), -1000.0, 1000.0);

  // UTF-16 → UTF-8, noting where each unit's code point lies. An unpaired surrogate becomes
  // U+FFFD; a NUL, which would end Pango's text, becomes an invisible zero-width space.
  Text safe = text_;
  // One unit replaces one unit, so indexes into `safe` and text_ agree. The byte count below must
  // read `safe`, since the replacement takes three bytes where a NUL takes one.
  std::replace(safe.begin(), safe.end(), u'\0', u'\u200B');
  utf8_ = toUtf8(safe);
  unitByte_.resize(text_.size());
  unitChar_.resize(text_.size());
  int byte = 0, chars = 0;
  for (size_t i = 0; i < safe.size(); ++i, ++chars) {
    const char16_t c = safe[i];
    unitByte_[i] = byte;
    unitChar_[i] = chars;
    // Both halves of a pair get the same position. For "a", U+1F600, "b" the bytes are 0, 1, 1, 5
    // and the characters 0, 1, 1, 2.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < safe.size() && safe[i + 1] >= 0xDC00 && safe[i + 1] <= 0xDFFF) {
      ++i;
      unitByte_[i] = byte;
      unitChar_[i] = chars;
      byte += 4;
    } else {
      byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;  // a lone surrogate is written as U+FFFD
    }
  }

  const FontRoles& roles = FontRoles::shared();
  layout_ = std::shared_ptr<PangoLayout>(GObjectPtr<PangoLayout>(pango_layout_new(roles.context())));
  PangoLayout* layout = layout_.get();  // lent for the set-up below

  FontDescriptionPtr desc(pango_font_description_new());
  pango_font_description_set_family(desc.get(), roles.family(format_.font).c_str());
  pango_font_description_set_absolute_size(desc.get(), format_.size * kUnit);
  pango_font_description_set_weight(desc.get(), format_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc.get());

  spacing_ = toUnits(format_.letterSpacing);
  spaceBefore_ = spaceBeforeOf(spacing_);
  AttrListPtr attrs(pango_attr_list_new());
  // With ligatures off a character is not merged into a joined glyph, and with kerning off its
  // advance does not depend on its neighbour.
  pango_attr_list_insert(attrs.get(), pango_attr_font_features_new("-kern, -liga"));
  if (spacing_ != 0) pango_attr_list_insert(attrs.get(), pango_attr_letter_spacing_new(spacing_));
  pango_layout_set_attributes(layout, attrs.get());

  pango_layout_set_auto_dir(layout, FALSE);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  pango_layout_set_spacing(layout, toUnits(format_.leading));
  const double available = std::max(0.0, fieldWidth_ - 2 * kGutter);
  // Without wrapping no width is set, so lines end only at breaks in the text and Justify looks
  // like Left.
  if (wordWrap) {
    pango_layout_set_width(layout, std::max(1, toUnits(available)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_justify(layout, format_.align == Align::Justify);
  }
  pango_layout_set_text(layout, utf8_.data(), static_cast<int>(utf8_.size()));

  // Lines, placed in the field: Pango lays them all out from the left; the alignment is ours.
  const double align = alignFactor(format_.align);
  LayoutIterPtr iterOwner(pango_layout_get_iter(layout));
  PangoLayoutIter* iter = iterOwner.get();
  do {
    PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle inLayout, inLine;
    pango_layout_iter_get_line_extents(iter, nullptr, &inLayout);
    pango_layout_line_get_extents(pl, nullptr, &inLine);
    Line line;
    line.startByte = pl->start_index;
    line.endByte = pl->start_index + pl->length;
    // Counted in code points, to be compared with unitChar_.
    line.startChar = static_cast<int>(g_utf8_pointer_to_offset(utf8_.data(), utf8_.data() + line.startByte));
    line.endChar = static_cast<int>(g_utf8_pointer_to_offset(utf8_.data(), utf8_.data() + line.endByte));
    // Pango leaves out the spacing after a line's last character; the field counts it.
    double width = inLayout.width / kUnit + (pl->length > 0 ? format_.letterSpacing : 0);
    // In a field 100 wide, 96 are available; a centred line of 40 starts at 2 + 28 = 30. A line
    // wider than the space starts at the left gutter, whatever its alignment.
    line.x = kGutter + std::max(0.0, (available - width) * align);
    line.originX = line.x - inLine.x / kUnit;
    line.pangoX = inLayout.x;
    line.top = kGutter + inLayout.y / kUnit;
    line.height = inLayout.height / kUnit;
    line.baseline = kGutter + pango_layout_iter_get_baseline(iter) / kUnit;
    // Kept in Pango's order: draw uses the position as Pango's line number, and lineOfByte
    // searches by rising startByte.
    lines_.push_back(line);
    if (!text_.empty()) textWidth_ = std::max(textWidth_, width);
  } while (pango_layout_iter_next_line(iter));

  if (!text_.empty()) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    textHeight_ = logical.height / kUnit;
  }
}

// Takes the last line that starts at or before `byte`. A line break belongs to no line: in
// "ab\ncd" the lines cover bytes 0 to 2 and 3 to 5, ends excluded, so byte 2 gives nullptr.
const TextLayout::Line* TextLayout::lineOfByte(int byte) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), byte, [](int b, const Line& l) { return b < l.startByte; });
  if (it == lines_.begin()) return nullptr;
  --it;
  return byte < it->endByte ? &*it : nullptr;
}

std::optional<CharBox> TextLayout::charBoundaries(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= text_.size()) return std::nullopt;
  const int byte = unitByte_[index];
  if (isLineBreak(g_utf8_get_char(utf8_.data() + byte))) return std::nullopt;
  const Line* line = lineOfByte(byte);
  if (!line) return std::nullopt;

  PangoRectangle r;
  pango_layout_index_to_pos(layout_.get(), byte, &r);
  if (r.width < 0) {  // right-to-left runs answer their leading edge
    r.x += r.width;
    r.width = -r.width;
  }

  // Pango's box holds the letter spacing shared out around the character; the field's box
  // starts at the character's pen position and carries the whole spacing after it.
  int n = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_.get(), &n);
  // Widens to the nearest cursor positions, so a letter and its combining marks count as one when
  // looking for neighbours on the line.
  int first = unitChar_[index];
  while (first > line->startChar && !attrs[first].is_cursor_position) --first;
  int next = unitChar_[index] + 1;
  while (next < line->endChar && next < n && !attrs[next].is_cursor_position) ++next;
  const int before = first > line->startChar ? spaceBefore_ : 0;
  const int after = next < line->endChar ? spacing_ - spaceBefore_ : 0;
  // With a spacing of 3 pixels and a glyph 10 wide, Pango's box is 13 wide in mid-line and 11 at
  // the line's start. Taking off 2 + 1 or 0 + 1 leaves 10 both times, and the field's box is 13
  // wide in either place.
  const int advance = r.width - before - after;
  if (advance <= 0) return std::nullopt;

  CharBox box;
  // Moves from Pango's left-aligned layout to the line's aligned place in the field.
  box.x = line->x + (r.x - line->pangoX + before) / kUnit;
  box.width = advance / kUnit + format_.letterSpacing;
  box.y = line->top;
  box.height = line->height;
  // In a single-line field a character that starts at or beyond the right edge has no box.
  if (!multiline_ && box.x >= fieldWidth_) return std::nullopt;
  return box;
}

void TextLayout::draw(cairo_t* cr) const {
  if (fieldWidth_ <= 0 || fieldHeight_ <= 0 || text_.empty()) return;
  cairo_save(cr);
  // The field's top left corner is the origin of `cr`; text beyond the field is cut off. The
  // restore at the end gives the caller back its clip and colour.
  cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
  cairo_clip(cr);
  const uint32_t c = format_.color;
  cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].endByte == lines_[i].startByte) continue;
    cairo_move_to(cr, lines_[i].originX, lines_[i].baseline);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout_.get(), static_cast<int>(i)));
  }
  cairo_restore(cr);
}

}  // namespace text
