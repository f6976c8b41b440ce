// The word dialog: its fields' limits by screen family and their filters, the upper-casing, the
// request line, and Okay: live only for a word that makes a game, checked again at the tap, with
// the fields read-only from then on and the text taken at the tap handed to the controller.
#include "game/results/WordDialog.h"

#include <gtest/gtest.h>

#include "game/Settings.h"
#include "game/dashRow/DashRows.h"
#include "game/results/ResultButton.h"
#include "runtime/text/FontRoles.h"
#include "tests/support/GameFixture.h"

namespace {

class WordDialogTest : public GameFixture {
 protected:
  void show(double designHeight = VexiluneMain::kTallHeight) {
    start(designHeight);
    Settings::uppercase = true;
    game->replay();
    ASSERT_EQ(dialog().parent(), game.get());
  }
  WordDialog& dialog() { return *game->wordDialog; }
  TextField& word() { return *dialog().wordField(); }
  TextField& category() { return *dialog().categoryField(); }
  bool okayLive() {
    dialog().checkOkay();
    return !dialog().okayButton()->deactivated();
  }
  int wordsDone = 0;
  void count() {
    game->wordDialog->on("wordsDone", [this](Event&) { ++wordsDone; });
  }
};

TEST_F(WordDialogTest, FieldLimitsFollowTheScreenFamily) {
  const std::pair<double, int> families[] = {
      {VexiluneMain::kShortHeight, 11}, {VexiluneMain::kMiddleHeight, 12}, {VexiluneMain::kTallHeight, 11}};
  for (auto [height, limit] : families) {
    SCOPED_TRACE(height);
    show(height);
    EXPECT_EQ(word().maxChars(), limit);
    EXPECT_EQ(category().maxChars(), 2 * limit);
    // Typed in one go past the limit: cut at the limit, counted in characters.
    app->textInput(Text(30, u'é'));
    EXPECT_EQ(word().text(), Text(limit, u'é'));
    app->stage().setFocus(dialog().categoryField());
    app->textInput(Text(60, u'ß'));
    EXPECT_EQ(category().text(), Text(2 * limit, u'ß'));
  }
}

TEST_F(WordDialogTest, EachFieldTakesItsOwnCharactersOfAMultiCharacterInput) {
  show();
  app->textInput(u"a1b'c!d-e f.g?ı");
  EXPECT_EQ(word().text(), u"abc!d-e fgı");
  app->stage().setFocus(dialog().categoryField());
  app->textInput(u"a1b'c!d-e f.gÿ\U0001F600");
  EXPECT_EQ(category().text(), u"abcd-e fgÿ");
  // An accent typed after its letter is one character, taken as the composed letter.
  app->textInput(u"e\u0301");
  EXPECT_EQ(category().text(), u"abcd-e fgÿé");
  // Every letter of the list passes both fields, and no other character does.
  for (char16_t c : WordDialog::kLetters) {
    EXPECT_NE(WordDialog::wordChars().find(c), Text::npos);
    EXPECT_NE(WordDialog::categoryChars().find(c), Text::npos);
  }
  EXPECT_EQ(WordDialog::kLetters.size(), 52u + 84u + 85u);
  EXPECT_EQ(WordDialog::wordChars().size(), WordDialog::kLetters.size() + 3);
  EXPECT_EQ(WordDialog::categoryChars().find(u'!'), Text::npos);
}

TEST_F(WordDialogTest, UpperCaseKeepsTheLengthAndStaysInTheFieldsCharacters) {
  const std::pair<Text, Text> cases[] = {{u"straße", u"STRAßE"}, {u"ıi", u"II"},       {u"ÿ", u"Ÿ"},
                                         {u"é", u"É"},           {u"a-b !", u"A-B !"}, {u"ŁódŹ", u"ŁÓDŹ"}};
  for (const auto& [typed, upper] : cases) EXPECT_EQ(WordDialog::upperCase(typed), upper) << text::toUtf8(typed);
  for (char16_t c : WordDialog::kLetters) {
    Text u = WordDialog::upperCase(Text(1, c));
    ASSERT_EQ(u.size(), 1u);
    EXPECT_NE(WordDialog::wordChars().find(u[0]), Text::npos) << text::toUtf8(Text(1, c));
    EXPECT_TRUE(u[0] == c || WordDialog::upperCase(u) == u) << text::toUtf8(Text(1, c));
  }
}

TEST_F(WordDialogTest, RequestLineNamesTheSetterInEachLanguage) {
  EXPECT_EQ(WordDialog::requestLine("de", u"Jo"), u"Spieler \"Jo\" gib bitte dein Suchwort an");
  EXPECT_EQ(WordDialog::requestLine("fr", u"Jo"), u"\"Jo\" veuillez fournir votre mot de recherche");
  EXPECT_EQ(WordDialog::requestLine("xx", u"Jo"), u"Player \"Jo\" please provide your search word");
}

TEST_F(WordDialogTest, ALanguageChangeRelabelsTheShownDialog) {
  show();
  Settings::chosenLanguage = "fr";
  game->dispatch("newLanguage");
  EXPECT_EQ(dialog().adviceField()->text(), u"\"Player 2\" veuillez fournir votre mot de recherche");
  EXPECT_EQ(dialog().okayButton()->deactivated(), true);
  Settings::chosenLanguage = "en";
}

TEST_F(WordDialogTest, OkayIsLiveOnlyForAWordThatMakesAGame) {
  const std::pair<Text, bool> cases[] = {
      {u"a", false},          {u"ab", true},  {u"  ", false},  {u"-!", false},
      {u" - ! ", false},      {u"ŁŻ", false}, {u"a ", true},   {u"ŁA", true},
      {u"abcdefghijk", true}, {u"ıı", true},  {Text(), false}, {u"abcdefghijkl", false}};  // past the 11 of this family
  show();
  for (const auto& [typed, live] : cases) EXPECT_EQ(WordDialog::playable(typed), live) << text::toUtf8(typed);
  EXPECT_FALSE(okayLive());
  app->textInput(u"a");
  advance(WordDialog::kCheckMs);
  EXPECT_TRUE(dialog().okayButton()->deactivated());
  app->textInput(u"b");
  advance(WordDialog::kCheckMs);
  EXPECT_FALSE(dialog().okayButton()->deactivated());
}

TEST_F(WordDialogTest, OkayChecksAgainAtTheTapAndHandsOverTheTextOfTheTap) {
  show();
  count();
  app->textInput(u"ab");
  advance(WordDialog::kCheckMs);
  ASSERT_FALSE(dialog().okayButton()->deactivated());
  // Cut to one letter between two checks: the tap finds it and nothing happens.
  word().backspace();
  dialog().okay();
  advance(1000);
  EXPECT_EQ(dialog().parent(), game.get());
  EXPECT_EQ(wordsDone, 0);
  EXPECT_TRUE(dialog().okayButton()->deactivated());

  app->textInput(u"üx");
  app->stage().setFocus(dialog().categoryField());
  app->textInput(u"tiere");
  dialog().okay();
  // Read-only from the tap on: typing reaches neither field, and the text of the tap is what counts.
  EXPECT_FALSE(word().isInput());
  EXPECT_FALSE(category().isInput());
  app->textInput(u"zz");
  word().setText(u"q");
  advance(500);
  EXPECT_EQ(wordsDone, 1);
  EXPECT_NE(dialog().parent(), game.get());
  EXPECT_EQ(game->_activeWord, u"AÜX");
  EXPECT_EQ(game->_activeCategory, u"TIERE");
  EXPECT_EQ(Vexilune::menuStatus, "inGame");
  EXPECT_EQ(game->dashrows->current()->slotCount(), 3);
  // A second tap during or after the fade sends nothing more.
  dialog().okay();
  advance(500);
  EXPECT_EQ(wordsDone, 1);
}

// Every character the fields take, and its capital, is drawn by the face of the fields and the word
// slots and by the face of the category banner.
TEST(WordDialogFonts, TheFacesCoverEveryCharacterTheFieldsTake) {
  const text::FontRoles& roles = text::FontRoles::shared();
  for (const char* role : {"DK Crayon Crumble", "Arial Unicode MS"}) {
    Text missing;
    for (char16_t c : WordDialog::wordChars())
      for (char16_t d : {c, WordDialog::upperCase(Text(1, c))[0]})
        if (!roles.covers(role, d) && missing.find(d) == Text::npos) missing.push_back(d);
    EXPECT_EQ(text::toUtf8(missing), "") << role;
  }
}

}  // namespace
