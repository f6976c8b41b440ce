/*
 * Turns stored or received score records into the texts of one row's artwork. The constructor
 * splits the artwork into two layers and looks up its fields, `mountOn` puts the layers into a
 * row, and `show` or `showPlace` fills them. Numbers pass through `numberOf`, which answers NaN
 * for anything unusable, and `decimal` turns NaN into an empty text, so bad values need no checks
 * in between.
 */
#include "highscore/ScoreRowText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "highscore/Ip2Flag.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

using storage::Value;

namespace {
bool lowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
}  // namespace

ScoreRowText::ScoreRowText(const std::string& symbol, const std::string& backgroundName) {
  auto art = ArtLibrary::instance().make(symbol);
  // The background is taken out first; the loop below then moves whatever child is at index 0
  // until the artwork is empty, which keeps the drawing order.
  if (auto bg = art->getChildByName(backgroundName)) background->addChild(bg);
  while (art->numChildren() > 0) content->addChild(art->getChildAt(0));
  Rect box = background->numChildren() > 0 ? background->getChildAt(0)->getBounds(background.get()) : Rect{};
  Rect symbolBox = ArtLibrary::instance().symbolBox(symbol);
  // The stripe's size, or the symbol's when it has none.
  width = box.width > 0 ? box.width : symbolBox.width;
  height = box.height > 0 ? box.height : symbolBox.height;
  no_ = content->child<TextField>("no_txt");
  name_ = content->child<TextField>("name_txt");
  score_ = content->child<TextField>("score_txt");
  time_ = content->child<TextField>("time_txt");
  flag_ = content->child<Clip>("flag");
  // The flag stays hidden until a record brings a country.
  if (flag_) flag_->setVisible(false);
}

void ScoreRowText::mountOn(Sprite& row) {
  row.addChild(background);
  row.addChild(content);
  row.setScale(kRowScale);
  row.setMouseChildren(false);
}

// Rounds to the nearest whole unit: a width of 600 gives 461.4 and is reported as 461.
double ScoreRowText::shownWidth() const { return std::floor(width * kRowScale + 0.5); }
double ScoreRowText::shownHeight() const { return std::floor(height * kRowScale + 0.5); }

// Text is trimmed and must then be a number from end to end: " 12.5 " gives 12.5, while "12a", a
// blank text and "1e999", which overflows, all give NaN.
double ScoreRowText::numberOf(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (!v.isText()) return NAN;
  std::string s = text::toUtf8(v.asText());
  std::size_t a = 0, b = s.size();
  while (a < b && space(static_cast<char16_t>(s[a]))) ++a;
  while (b > a && space(static_cast<char16_t>(s[b - 1]))) --b;
  if (a == b) return NAN;
  std::string core = s.substr(a, b - a);
  // Only a decimal number counts (not "inf", "nan" or hexadecimal), and only as a whole text.
  if (core.find_first_not_of("0123456789.eE+-") != std::string::npos) return NAN;
  char* end = nullptr;
  double d = std::strtod(core.c_str(), &end);
  if (end != core.c_str() + core.size() || !std::isfinite(d)) return NAN;
  return d;
}

Text ScoreRowText::decimal(double v) {
  if (!std::isfinite(v)) return Text();
  if (v == 0) v = 0;  // no "-0"
  // The fewest decimals that read back as the same number; plain digits below 1e21, as players
  // write numbers.
  char buf[400];
  if (std::fabs(v) < 1e21) {
    // Each pass prints one more decimal and stops when the text reads back as the same value. For
    // 2.5, no decimals give "2", which differs, and one decimal gives "2.5".
    for (int decimals = 0; decimals <= 20; ++decimals) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
      if (std::strtod(buf, nullptr) == v) break;
    }
  } else {
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(buf, sizeof buf, "%.*g", precision, v);
      if (std::strtod(buf, nullptr) == v) break;
    }
  }
  return text::fromUtf8(buf);
}

// Adding a half and flooring turns 12.5 into 13 and -2.5 into -2. NaN passes through both steps
// and ends as an empty text.
Text ScoreRowText::pointsText(const Value& v) { return decimal(std::floor(numberOf(v) + 0.5)); }

Text ScoreRowText::roundsText(const Value& v) {
  double r = numberOf(v);
  // 999.5 keeps its fraction while 1000.5 becomes 1001. NaN fails the comparison and reaches
  // `decimal` unchanged.
  if (r >= 1000) r = std::floor(r + 0.5);
  return decimal(r);
}

// The text has to be set before it can be measured, so the name is laid out whole and set a second
// time only if it is too wide.
void ScoreRowText::setCutName(TextField& field, Text name) {
  if (name.size() > kLongestName) {
    std::size_t cut = kLongestName;
    // When index 64 holds the second half of a surrogate pair, the cut moves to 63 so that the
    // pair is dropped whole.
    if (lowSurrogate(name[cut])) --cut;
    name.resize(cut);
  }
  field.setText(name);
  const int n = static_cast<int>(name.size());
  // Trailing characters may have no bounds, so the last one that does marks the right edge.
  int k = n - 1;
  while (k >= 0 && !field.getCharBoundaries(k)) --k;
  if (k < 0) return;  // nothing laid out: nothing to cut
  const double limit = field.boxWidth();
  auto rightEdge = [&](int i) {
    auto b = field.getCharBoundaries(i);
    return b ? b->x + b->width : 0.0;
  };
  if (kNameMargin + rightEdge(k) < limit) return;
  // The search starts two characters back to make room for the dots. With k at 9, t starts at 7,
  // so at most characters 0 to 6 stay. In a field 200 wide, t moves left until its character ends
  // before 200 - 68 = 132.
  int t = k - 2;
  while (t > 0 && kNameMargin + rightEdge(t) >= limit) --t;
  if (t < 0) t = 0;
  // Never inside a surrogate pair.
  if (t > 0 && lowSurrogate(name[static_cast<std::size_t>(t)])) --t;
  field.setText(name.substr(0, static_cast<std::size_t>(t)) + u"...");
}

void ScoreRowText::showPlace(long long place) {
  if (no_) no_->setText(text::fromUtf8(std::to_string(place)));
  // Rows are reused, so the texts and the flag of the record shown before must be cleared.
  for (auto* f : {score_.get(), name_.get(), time_.get()})
    if (f) f->setText(Text());
  if (flag_) flag_->setVisible(false);
}

void ScoreRowText::show(long long place, const Value& name, const Value& points, const Value& rounds,
                        const Value* country) {
  if (no_) no_->setText(text::fromUtf8(std::to_string(place)));
  if (score_) score_->setText(pointsText(points));
  if (name_) setCutName(*name_, name.asText());
  if (time_) time_->setText(roundsText(rounds));
  // Each field is optional in the artwork; without a flag clip the country is ignored.
  if (!flag_) return;
  if (country) Ip2Flag::adjustFlag(country->asText(), *flag_);
  else flag_->setVisible(false);
}
