// ScoreRowText: the fields of a score row's artwork (`hiscoreElement` or
// `highscoreelementmarked`) and how a record fills them — the place, the name cut with "..." to
// fit, the points rounded, the rounds and the country flag. The artwork is taken apart into a
// background layer (the stripe or the highlight) and a content layer with every other child; both
// stay live, so the texts and the flag are drawn at the scale they are shown.
//
// Whatever a record holds, the fields get sound text: a name that is not text shows empty, and
// so do points or rounds that are missing or not numbers (never "NaN").
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/storage/Value.h"
#include "runtime/text/Text.h"

class Clip;
class TextField;

class ScoreRowText {
 public:
  // Names from the server are cut to this many characters before they are laid out.
  static constexpr std::size_t kLongestName = 64;
  // The name must end this far before the right edge of its field.
  static constexpr double kNameMargin = 68;
  // The scale the rows are shown at inside the list.
  static constexpr double kRowScale = 0.769;

  // Takes the artwork of `symbol` apart into `background` (its child `backgroundName`) and
  // `content` (the rest, in order).
  ScoreRowText(const std::string& symbol, const std::string& backgroundName);

  std::shared_ptr<Sprite> background = make<Sprite>();
  std::shared_ptr<Sprite> content = make<Sprite>();
  // The background's own size (before the row's scale).
  double width = 0, height = 0;

  // Puts both layers into `row` and scales it to the row scale; the background's size at that
  // scale, rounded, is then `shownWidth` × `shownHeight`.
  void mountOn(Sprite& row);
  double shownWidth() const;
  double shownHeight() const;

  // Fills the fields with a record: the place, the name, the points, the rounds and, when
  // `country` is a value, its flag.
  void show(long long place, const storage::Value& name, const storage::Value& points, const storage::Value& rounds,
            const storage::Value* country);
  // Only the place, with empty fields and no flag.
  void showPlace(long long place);

  TextField* nameField() const { return name_.get(); }
  Clip* flag() const { return flag_.get(); }

  // The number a stored or received value stands for (a number or a numeric text); NaN for
  // anything else.
  static double numberOf(const storage::Value& v);
  // Points: rounded to a whole number, halves upwards; empty when not a number.
  static Text pointsText(const storage::Value& v);
  // Rounds: as they are below 1000, rounded from 1000 on, in their shortest decimal form.
  static Text roundsText(const storage::Value& v);
  // The shortest decimal text of a finite number.
  static Text decimal(double v);
  // Sets `name` into the field, cut with "..." where it would end less than the margin before
  // the field's right edge; never cuts inside a character.
  static void setCutName(TextField& field, Text name);

 private:
  std::shared_ptr<TextField> no_, name_, score_, time_;
  std::shared_ptr<Clip> flag_;
};
