#include "game/words/PackedWordList.h"

#include <gtest/gtest.h>

#include "runtime/text/Text.h"

namespace {

// The packed text as a readable outline: "name: word word | name: ...".
std::string outline(const std::vector<Vocabulary::TopCategory>& list) {
  std::string out;
  for (const auto& top : list) {
    if (!out.empty()) out += " | ";
    out += '<';
    out += text::toUtf8(top.name);
    out += '>';
    for (const auto& sub : top.block) {
      out += ' ';
      out += text::toUtf8(sub.name);
      out += ':';
      for (const Text& word : sub.words) {
        out += " <";
        out += text::toUtf8(word);
        out += '>';
      }
    }
  }
  return out;
}

TEST(PackedWordListTest, UnpacksEveryShapeTheCompilerWrites) {
  struct Case {
    std::u16string_view packed;
    const char* expected;
  } cases[] = {
      {u"", ""},
      {u"\n\nCasuale", "<Casuale> -:"},
      {u"\n\nCasuale\n\nCibo\nPANE\nUVA\n\nCitt\u00e0\nVIA",
       "<Casuale> -: | <Cibo> -: <PANE> <UVA> | <Città> -: <VIA>"},
      {u"\n\nA b\nL\u00b7L A\nX Y", "<A b> -: <L·L A> <X Y>"},  // blanks and any other unit pass through
      {u"\n\n\n\nB\nW", "<> -: | <B> -: <W>"},                  // an empty name, then a category
      {u"\n\n\nW\n\nB", "<> -: <W> | <B> -:"},                  // an empty name with a word
      {u"STRAY\nWORDS\n\nA\nW", "<A> -: <W>"},                  // words before any name are dropped
      {u"\n\nA\nW\n", "<A> -: <W>"},                            // a trailing line feed ends the list
      {u"\n\nA\n\n", "<A> -: | <> -:"},                         // an empty name at the very end
  };
  for (const Case& c : cases)
    EXPECT_EQ(outline(PackedWordList::unpack(c.packed)), c.expected) << text::toUtf8(c.packed);
}

}  // namespace
