// Input text fields: what typing keeps (characters counted as code points, every character of a
// pasted or composed input filtered), backspace, the focus a press gives and takes, the system's
// text input following the focus, and a typed character redrawing only the field.
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include "runtime/Application.h"
#include "runtime/backend/headless/RecordingBackend.h"
#include "runtime/text/CharacterSet.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/Box.h"

namespace {

using text::CharacterSet;

// A maximum of 0 means no limit. The field is on no stage and has no focus, which typeText does
// not need.
std::shared_ptr<TextField> inputField(int maxChars = 0, CharacterSet allowed = CharacterSet::any()) {
  auto tf = make<TextField>();
  tf->setInput(true);
  tf->setMaxChars(maxChars);
  tf->setAllowedChars(std::move(allowed));
  return tf;
}

// Letters of other scripts belong to the set too, but of the white space only the blank does: a
// tab is refused.
const CharacterSet kName = CharacterSet::letters() | CharacterSet::digits() | CharacterSet::blank();

TEST(TextFieldInput, TypingKeepsWhatTheSetAllowsUpToTheMaximumInCharacters) {
  struct Case {
    const char* what;
    int maxChars;
    CharacterSet allowed;
    Text before, typed, after;
  };
  // The order of the steps shows in the results. Composing comes first: with a maximum of 2, e and
  // its accent become one é and leave room for the a. Filtering comes before counting: with a
  // maximum of 3, "a!?b-c" still yields all of a, b and c.
  const Case cases[] = {
      {"two-byte letters count one each", 3, CharacterSet::any(), u"", u"äöüß", u"äöü"},
      {"a character beyond 16 bits counts one", 3, CharacterSet::any(), u"ab", u"\U0001F600x", u"ab\U0001F600"},
      {"the maximum counts what is there already", 4, CharacterSet::any(), u"\U0001F600\U0001F600\U0001F600", u"yz",
       u"\U0001F600\U0001F600\U0001F600y"},
      {"a full field takes nothing", 2, CharacterSet::any(), u"ab", u"c", u"ab"},
      {"every character of a paste is filtered", 0, kName, u"", u"Jo!\u00E9 7\t\u0007#\u00F1", u"Jo\u00E9 7\u00F1"},
      {"a refused character does not use up the maximum", 3, kName, u"", u"a!?b-c", u"abc"},
      {"a letter with a separate accent is composed into one", 2, kName, u"", u"e\u0301a", u"\u00E9a"},
      {"controls and line breaks are never taken", 0, CharacterSet::any(), u"", u"a\nb\r\u2028c\u007F\u0085", u"abc"},
      {"letters of other scripts are letters", 0, kName, u"", u"\u0416\u03A9\u05D0", u"\u0416\u03A9\u05D0"},
      {"an unpaired surrogate is refused", 0, kName, u"", Text(u"a") + char16_t(0xD800) + u"b", u"ab"},
      {"named characters", 0, CharacterSet::of(u"xy\U0001F600"), u"", u"axy\U0001F600\U0001F601", u"xy\U0001F600"},
  };
  for (const Case& c : cases) {
    auto tf = inputField(c.maxChars, c.allowed);
    tf->setText(c.before);
    tf->typeText(c.typed);
    EXPECT_EQ(tf->text(), c.after) << c.what;
  }
}

TEST(TextFieldInput, BackspaceTakesOneWholeCharacterAndNothingFromAnEmptyField) {
  auto tf = inputField();
  int changes = 0;
  tf->on("change", [&](Event&) { ++changes; });
  tf->backspace();
  EXPECT_EQ(tf->text(), u"");
  EXPECT_EQ(changes, 0) << "an empty field does not change";

  tf->typeText(u"a\U0001F600");
  // Two characters typed in one call make one change event.
  EXPECT_EQ(changes, 1);
  tf->backspace();
  EXPECT_EQ(tf->text(), u"a") << "both halves of the pair go";
  tf->backspace();
  tf->backspace();
  EXPECT_EQ(tf->text(), u"");
  // One for the typing and one for each backspace that removed something; the last one found the
  // field empty and adds none.
  EXPECT_EQ(changes, 3);
}

TEST(TextFieldInput, AcceptedIsWhatTypingIntoAnEmptyFieldKeeps) {
  auto tf = inputField(4, kName);
  // The control character is dropped before the count, so the four places go to A, n, n and e.
  EXPECT_EQ(tf->accepted(u"Ann\u0007e-Marie"), u"Anne");
}

// A dialog that fills the stage and holds the focus, with an input field at (20, 20), 120×30, of
// at most five characters. gtest builds a new fixture for each test, so the app, the backend and
// the log start fresh, while the scheduler is shared and is reset on both sides.
class FieldOnStage : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    dialog = box(0, 0, kW, kH);
    app.stage().addChild(dialog);
    field = inputField(5, kName);
    field->setPosition(20, 20);
    field->setWidth(120);
    field->setHeight(30);
    text::TextFormat f;
    f.size = 20;
    field->setTextFormat(f);
    dialog->addChild(field);
    // The dialog holds the focus first, so a test can see whom the field gives it back to.
    app.stage().setFocus(dialog);
    field->on(events::kFocusIn, [this](Event&) { log += "in "; });
    field->on(events::kFocusOut, [this](Event&) { log += "out "; });
  }
  void TearDown() override { Scheduler::instance().reset(); }
  // Press and release without a step between, so whatever a test sees next was done by the input
  // calls themselves.
  void tap(double x, double y) {
    app.pointerDown(x, y);
    app.pointerUp(x, y);
  }

  static constexpr int kW = 200, kH = 100;
  Application app{kW, kH};
  RecordingBackend backend{kW, kH};
  std::shared_ptr<Sprite> dialog;
  std::shared_ptr<TextField> field;
  std::string log;
};

TEST_F(FieldOnStage, APressFocusesTheFieldAndAPressElsewhereGivesTheFocusBack) {
  // The focus is on the dialog, so this text must not reach the field.
  app.textInput(u"x");
  EXPECT_EQ(field->text(), u"") << "no typing before the field has the focus";

  tap(30, 30);
  EXPECT_EQ(app.stage().focus(), field);
  EXPECT_TRUE(field->hasFocus());
  tap(40, 30);
  EXPECT_EQ(log, "in ") << "a second press on the focused field changes nothing";

  // The "!" is not in the allowed set, so the field holds "Boë" and the backspace takes the ë. The
  // key's release takes nothing more.
  app.textInput(u"Bo\u00EB!");
  app.key(keys::kBackspace, true);
  app.key(keys::kBackspace, false);
  EXPECT_EQ(field->text(), u"Bo");

  // This point is on the dialog but outside the field, which ends at (140, 50).
  tap(180, 90);
  EXPECT_EQ(log, "in out ");
  EXPECT_EQ(app.stage().focus(), dialog) << "the focus goes back to the dialog that had it";
  EXPECT_FALSE(field->hasFocus());
  app.textInput(u"x");
  EXPECT_EQ(field->text(), u"Bo");
}

TEST_F(FieldOnStage, TheSystemTextInputRunsOnlyWhileTheFieldHasTheFocusOnStage) {
  // The backend learns of text input during a step, so each change below is looked for after one.
  app.step(backend);
  EXPECT_TRUE(backend.textInputChanges().empty());
  tap(30, 30);
  app.step(backend);
  ASSERT_EQ(backend.textInputChanges().size(), 1u);
  EXPECT_TRUE(backend.textInputChanges()[0].on);
  EXPECT_EQ(backend.textInputChanges()[0].area.x, 20);
  EXPECT_EQ(backend.textInputChanges()[0].area.width, 120);
  app.step(backend);
  EXPECT_EQ(backend.textInputChanges().size(), 1u) << "told once";

  // Nothing moves the focus by hand here; leaving the stage must be enough to end the text input.
  dialog->removeChild(field);  // the dialog goes with its field focused
  app.step(backend);
  ASSERT_EQ(backend.textInputChanges().size(), 2u);
  EXPECT_FALSE(backend.textInputChanges()[1].on);
}

TEST_F(FieldOnStage, ATypedCharacterRedrawsOnlyTheField) {
  tap(30, 30);
  // Presents the frame for the new focus on its own, so the next present holds only what the typed
  // character changed.
  app.step(backend);
  app.textInput(u"W");
  app.step(backend);
  // The field's box at (20, 20), 120 × 30, with the compositor's margin of a pixel or two.
  auto insideField = [](const PixelRect& r) { return r.x >= 18 && r.y >= 18 && r.right() <= 142 && r.bottom() <= 52; };
  // One present for each step so far; back() is the list of rectangles of the latest.
  ASSERT_EQ(backend.presents().size(), 2u);
  for (const PixelRect& r : backend.presents().back())
    EXPECT_TRUE(insideField(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  // The press alone deletes, with no release sent.
  app.key(keys::kBackspace, true);
  app.step(backend);
  EXPECT_EQ(field->text(), u"");
  ASSERT_EQ(backend.presents().size(), 3u);
  for (const PixelRect& r : backend.presents().back()) EXPECT_TRUE(insideField(r));
}

}  // namespace
