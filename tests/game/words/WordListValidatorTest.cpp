// Checks the content of every word list as its class stores it: the form of the list, the
// top-category names, every word, and the sizes of the categories. Each failure lists every
// broken rule with list, category and word (the first 20 per rule), so that whoever edits the word
// files under src/game/words/lists/ sees at once what to fix. The size rules are a test of their
// own: a list that is being written passes the other checks before it is complete.
#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Vocabulary.h"
#include "game/words/WordListTable.h"
#include "runtime/text/Text.h"

namespace {

using Language = WordListTable::Language;
using TopCategory = Vocabulary::TopCategory;

// Limits the messages kept for each rule, not the count: a rule broken 50 times reports 50
// violations and shows 20 of them.
constexpr std::size_t kMaxShownPerRule = 20;
// Lengths are counted in UTF-16 units. That equals the number of letters on a row as long as each
// letter is a single unit, which the character checks below enforce.
constexpr std::size_t kMaxWordLength = 11;
constexpr std::size_t kMinWordLength = 2;
// As many blanks as checkNames() takes out for the storage key, so a name that keeps this limit
// has a key without blanks.
constexpr std::size_t kMaxBlanksInName = 6;

// ---------------------------------------------------------------------------------------------
// Characters

locale_t unicodeLocale() {
  // Created once and kept for the whole run. If neither locale exists on the machine the result is
  // null, and the functions below then know the ASCII letters alone, so accented names and words
  // are judged wrongly. The locale of the process itself is not changed.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

bool isLetter(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  locale_t loc = unicodeLocale();
  // The system's table is asked for units from 0x80 on; ASCII is decided above and works without a
  // locale.
  return c >= 0x80 && loc && iswalpha_l(c, loc);
}

bool isLowerCase(char16_t c) {
  locale_t loc = unicodeLocale();
  return (c >= u'a' && c <= u'z') || (c >= 0x80 && loc && iswlower_l(c, loc));
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The letters a word row hides until they are guessed, and the key (base letter) that finds them.
char16_t baseLetter(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c;
  // The two strings belong together by position: the sixth accented letter is Ñ and the sixth base
  // letter is N. A letter added to one needs its base at the same place in the other.
  static const std::u16string_view accented =
      u"\u00c9\u00c8\u00c4\u00dc\u00d6\u00d1\u00cd\u00cc\u00c1\u00c0\u00d3"
      u"\u00da\u00d9\u00d2\u00d4\u00ca\u00db\u00cb\u00cf\u00c7\u00ce\u00c3\u00c2";
  static const std::u16string_view base = u"EEAUONIIAAOUUOOEUEICIAA";
  std::size_t at = accented.find(c);
  // Zero means that no key finds this unit: digits, signs, small letters and accented letters
  // outside the table, such as Č. The row shows them from the start, so they do not count as
  // letters to guess.
  return at == std::u16string_view::npos ? 0 : base[at];
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isOtherWhitespace(char16_t c) {
  // The ordinary blank U+0020 is left out on purpose, because words may hold it; its placement is
  // checked separately.
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isFormatting(char16_t c) {
  return c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

bool isCombining(char16_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489) || (c >= 0x591 && c <= 0x5C7) ||
         (c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Not one drawable character in one unit: half of a pair beyond the first 65,536 code points,
// private use, the replacement character and the noncharacters.
bool isNoCharacter(char16_t c) {
  // The last comparison has no upper bound because a char16_t ends at 0xFFFF, so it covers U+FFFD,
  // U+FFFE and U+FFFF.
  return (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFD;
}

std::string unitName(char16_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  std::string name = buf;
  // The character itself is added where it can be printed, as in U+00DF 'ß'. A tab appears as
  // U+0009 alone, since raw it would be invisible or disturb the message.
  if (c > 0x20 && !isControl(c) && !isFormatting(c) && !isCombining(c) && !isNoCharacter(c) && !isOtherWhitespace(c))
    name += " '" + text::toUtf8(std::u16string_view(&c, 1)) + "'";
  return name;
}

std::string shown(std::u16string_view s) {
  // The quotation marks make blanks at either end of a word visible in the messages.
  std::string out(1, '"');
  out += text::toUtf8(s);
  out += '"';
  return out;
}

// ---------------------------------------------------------------------------------------------
// The collected violations of one list, by rule

class Violations {
 public:
  explicit Violations(std::string_view code) : code_(code) {}

  void add(const std::string& rule, const std::string& message) {
    auto& entry = byRule_[rule];
    // Messages stop at the limit, but the count goes on, so report() can give the true total.
    if (entry.second.size() < kMaxShownPerRule) entry.second.push_back(message);
    ++entry.first;
  }
  void addWord(const std::string& rule, const Text& category, const Text& word, const std::string& why) {
    add(rule, shown(category) + ": " + shown(word) + " " + why);
  }

  // One test failure naming every broken rule, or nothing when all rules hold.
  void report() const {
    if (byRule_.empty()) return;
    std::string out;
    // The map is sorted by rule name, so the report has the same order on every run.
    for (const auto& [rule, entry] : byRule_) {
      out += "list " + code_ + ", " + rule + ": " + std::to_string(entry.first) + " violation" +
             (entry.first == 1 ? "" : "s");
      if (entry.first > entry.second.size()) out += " (first " + std::to_string(entry.second.size()) + " shown)";
      out += "\n";
      for (const std::string& message : entry.second) out += "    " + message + "\n";
    }
    // A single non-fatal failure carries the whole text, so one run shows everything there is to
    // correct in a list.
    ADD_FAILURE() << out;
  }

  // Lets the self-tests compare the broken rules by name without report(), which would turn an
  // expected violation into a test failure.
  std::set<std::string> rules() const {
    std::set<std::string> names;
    for (const auto& entry : byRule_) names.insert(entry.first);
    return names;
  }

 private:
  std::string code_;
  // For each rule the total number of violations and the messages kept for it, at most
  // kMaxShownPerRule.
  std::map<std::string, std::pair<std::size_t, std::vector<std::string>>> byRule_;
};

// ---------------------------------------------------------------------------------------------
// The lists whose names, order and sizes are fixed

struct FixedCategory {
  std::u16string_view name;
  // The expected number of words. It is 0 for the random category, the first entry, which
  // checkSizes() leaves out.
  std::size_t words;
};

// The order of the entries counts: checkNames() goes through them from front to back and reports a
// name that stands earlier here than one already found.
const std::vector<FixedCategory> kItalian = {
    {u"Casuale", 0},         {u"Abbigliamento", 547},  {u"Istruzione", 532},
    {u"Cibo", 505},          {u"Salute", 578},         {u"A casa", 512},
    {u"Tempo libero", 535},  {u"Natura", 540},         {u"Persone", 619},
    {u"Societ\u00e0", 612},  {u"Citt\u00e0", 543},     {u"Viaggi", 543},
    {u"Nomi maschili", 642}, {u"Nomi femminili", 749}, {u"Marche conosciute", 1171},
    {u"Computer", 546},      {u"Filosofia", 548},      {u"Storia", 526},
    {u"Bibbia", 565},        {u"Chimica", 547},        {u"Matematica", 499},
    {u"Legge", 550},         {u"Sportivo", 550},       {u"Affari", 499},
    {u"Astronomia", 556},    {u"Fisica", 553},         {u"Musica", 543},
    {u"Medicina", 550},
};

const std::vector<FixedCategory> kDutch = {
    {u"Toevallig", 0}, {u"Kleding", 548},    {u"Onderwijs", 549},   {u"Eten", 550},         {u"Gezondheid", 549},
    {u"Thuis", 550},   {u"Vrije Tijd", 550}, {u"Natuur", 550},      {u"Mensen", 550},       {u"Samenleving", 548},
    {u"Stad", 546},    {u"Travels", 549},    {u"Meisjesnaam", 596}, {u"Jongensnamen", 597},
};

const std::vector<FixedCategory> kCatalan = {
    {u"Aleatori", 0},
    {u"Peces de roba", 570},
    {u"Educaci\u00f3", 558},
    {u"Alimentaci\u00f3 i aliments", 545},
    {u"Salut", 550},
    {u"A la llar", 548},
    {u"Oci i diversi\u00f3", 541},
    {u"Natura", 548},
    {u"Gent", 551},
    {u"Societat", 553},
    {u"Ciutat", 552},
    {u"Viatge", 559},
    {u"Noms de nena", 480},
    {u"Noms de nen", 479},
};

// Null stands for a free list. The answer decides in checkNames() whether names and order are
// compared, and in checkSizes() which of the two size rules applies.
const std::vector<FixedCategory>* fixedCategories(std::string_view code) {
  if (code == "it") return &kItalian;
  if (code == "nl") return &kDutch;
  if (code == "ca") return &kCatalan;
  return nullptr;
}

// The other lists: the random category and thirteen subjects, the last two of first names.
constexpr std::size_t kFreeListCategories = 14;
constexpr std::size_t kMinSubjectWords = 300;
constexpr std::size_t kMinFirstNameWords = 200;
// A share of the expected number in either direction, so 548 words may become 532 but not 531.
constexpr double kFixedSizeTolerance = 0.03;

// ---------------------------------------------------------------------------------------------
// Per-list character rules

struct CharacterRules {
  std::u16string_view allowed;  // every character a word may hold; empty: any drawable one
  // Lists without this rule still need one key, so "XX" passes in Italian while "AAA" fails in
  // Catalan.
  bool twoBaseLetters = false;  // at least two different keys to press
  // Null when a list has no rule of its own. The function is called with words of at least one
  // unit, because the placement checks read the first and last one without testing.
  void (*placement)(const Text& category, const Text& word, Violations&) = nullptr;
};

void italianPlacement(const Text& category, const Text& word, Violations& v) {
  if (!isLetter(word.front())) v.addWord("placement", category, word, "does not begin with a letter");
  char16_t last = word.back();
  // The straight apostrophe is not among these signs, so "L'" passes, while a word ending in a
  // hyphen, a curly apostrophe or a closing quotation mark is reported.
  if (std::u16string_view(u"-\u2019&\u201c\u201d/").find(last) != std::u16string_view::npos)
    v.addWord("placement", category, word, "ends with " + unitName(last));
  // Stops before the last unit, where both signs are allowed: "ROCK!" passes, but in "CIAO!!" the
  // first exclamation mark is reported.
  for (std::size_t i = 0; i + 1 < word.size(); ++i)
    if (word[i] == u'!' || word[i] == u'?')
      v.addWord("placement", category, word, "holds " + unitName(word[i]) + " before its end");
  if (word.find(u'\'') != Text::npos && word.find(u'\u2019') != Text::npos)
    v.addWord("placement", category, word, "holds both apostrophe forms");
  std::size_t open = word.find(u'\u201c'), close = word.find(u'\u201d');
  if (open != Text::npos || close != Text::npos) {
    // The order of the conditions matters: the searches for a second mark start behind the first
    // and are reached only when both marks were found. IL “B” OK passes; with the opening mark
    // alone it fails at the second condition.
    bool onePair = open != Text::npos && close != Text::npos && open < close &&
                   word.find(u'\u201c', open + 1) == Text::npos && word.find(u'\u201d', close + 1) == Text::npos;
    if (!onePair) v.addWord("placement", category, word, "does not hold one pair of quotation marks, opening first");
  }
}

void dutchPlacement(const Text& category, const Text& word, Violations& v) {
  // Signs are accepted inside a word, as in "T-SHIRT", but not at either end, so "JAS-" is
  // reported.
  if (!isLetter(word.front())) v.addWord("placement", category, word, "does not begin with a letter");
  if (!isLetter(word.back())) v.addWord("placement", category, word, "does not end with a letter");
}

void catalanPlacement(const Text& category, const Text& word, Violations& v) {
  if (!isLetter(word.front()) && !isDigit(word.front()))
    v.addWord("placement", category, word, "does not begin with a letter or a digit");
  // The full stop is accepted at the end for abbreviations such as "CAMÍ.", but not at the
  // beginning.
  char16_t last = word.back();
  if (!isLetter(last) && !isDigit(last) && last != u'.')
    v.addWord("placement", category, word, "does not end with a letter, a digit or a full stop");
  // The tests for the first and last place come before the neighbours are read, so nothing outside
  // the word is touched. "COL·LEGI" passes; in "CO·LEGI" the dot follows an O and is reported.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (word[i] == u'\u00b7' && (i == 0 || i + 1 == word.size() || word[i - 1] != u'L' || word[i + 1] != u'L'))
      v.addWord("placement", category, word, "has a middle dot that does not stand between two L's");
}

void germanPlacement(const Text& category, const Text& word, Violations& v) {
  // The German list has no set of allowed characters, so this function reports the two forms of
  // sharp s under that rule's name.
  for (char16_t c : word)
    if (c == u'\u00df' || c == u'\u1e9e')
      v.addWord("allowed characters", category, word, "holds " + unitName(c) + " (write SS)");
}

void latinPlacement(const Text& category, const Text& word, Violations& v) {
  // Concerns letters alone: a macron as in "ROSĀ" is reported, while digits and signs are left to
  // the general checks.
  for (char16_t c : word)
    if (isLetter(c) && !(c >= u'A' && c <= u'Z'))
      v.addWord("allowed characters", category, word, "holds " + unitName(c) + " (plain letters only)");
}

// Each list has three settings: the allowed characters, whether two different keys are needed, and
// the placement function. A language not named here gets the defaults, which means any drawable
// character, one key and no placement rule.
CharacterRules rulesOf(std::string_view code) {
  if (code == "it")
    return {
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c0\u00c8\u00d9\u00c9\u00cc\u00d2\u00d3\u00da "
        u"-\u2019.0123456789'&!\u201c\u201d/?",
        false, &italianPlacement};
  if (code == "nl")
    return {
        // The blank is missing from this set, so the Dutch list takes single words and "JAS JAS"
        // is reported. The last four letters have no base letter: ŁÓDŹ passes because O and D are
        // left to guess.
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00cb\u00c9\u00c8\u00d6\u00cf\u00dc\u00d3\u00c4\u00c1\u00c7-&'"
        u"\u0141\u0143\u0179\u1ebe",
        true, &dutchPlacement};
  if (code == "ca")
    return {
        // Of the digits just 1, 2, 3 and 7 are allowed, so "2 CAVALLS" passes and "CAMISA8" does
        // not. The letters with a macron are allowed but have no key.
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c0\u00c1\u00c4\u00c8\u00c9\u00cd\u00cf\u00d3\u00d2\u00da\u00dc\u00c7\u00d1"
        u" \u00b7-'1237&.\u0100\u0102\u0112\u014c\u016a\u021a",
        true, &catalanPlacement};
  if (code == "de") return {u"", false, &germanPlacement};
  if (code == "la") return {u"", false, &latinPlacement};
  return {};
}

// ---------------------------------------------------------------------------------------------
// The checks

const Vocabulary& listOf(std::string_view code) {
  // Keeps every list that was built, so the four tests of a language share one object. References
  // to it stay valid for the whole run, because inserting into a map does not move its other
  // entries. std::less<> allows the search with a string_view.
  static std::map<std::string, std::unique_ptr<Vocabulary>, std::less<>> built;
  auto it = built.find(code);
  if (it == built.end()) it = built.emplace(std::string(code), WordListTable::makeVocabulary(code)).first;
  return *it->second;
}

std::size_t countOf(const Text& s, char16_t c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }

std::size_t wordCount(const TopCategory& top) {
  std::size_t n = 0;
  for (const auto& sub : top.block) n += sub.words.size();
  return n;
}

// Each check takes a list as stored and adds what it finds wrong.

void checkForm(const Language& language, const std::vector<TopCategory>& data, Violations& v) {
  if (data.size() < 2) {
    v.add("form", "the list needs its random category and at least one category with words");
    // A list with one category is still checked further; an empty one has no first category to
    // look at.
    if (data.empty()) return;
  }
  const TopCategory& random = data.front();
  if (random.name != language.randomCategory)
    v.add("random category", "the first category is " + shown(random.name) + ", not " + shown(language.randomCategory));
  for (std::size_t i = 0; i < data.size(); ++i) {
    const TopCategory& top = data[i];
    // The size is tested first, since an empty block has no element 0. A block of the wrong form
    // is reported once and its words are not looked at.
    if (top.block.size() != 1 || top.block[0].name != u"-") {
      v.add("block", shown(top.name) + ": the block must be the subcategory \"-\" alone, it has " +
                         std::to_string(top.block.size()) + " subcategories");
      continue;
    }
    const auto& words = top.block[0].words;
    // The random category is the reverse of the others: it must exist and must hold no words of
    // its own.
    if (i == 0) {
      if (!words.empty())
        v.add("random category", shown(top.name) + ": holds " + std::to_string(words.size()) + " words");
      continue;
    }
    // An empty category ends here; the test after it would also be true for no words at all and
    // report the same category a second time. That test finds categories whose words are all too
    // long to be played.
    if (words.empty()) v.add("words", shown(top.name) + ": no words");
    else if (std::none_of(words.begin(), words.end(), [](const Text& w) { return w.size() <= kMaxWordLength; }))
      v.add("words", shown(top.name) + ": no word of at most 11 characters");
  }
}

void checkNames(const Language& language, const std::vector<TopCategory>& data, Violations& v) {
  // Collected over the whole list, because names, storage keys and English labels each have to
  // differ between all categories.
  std::set<Text> names, keys, labels;
  const bool english = language.code == "en";
  for (std::size_t i = 0; i < data.size(); ++i) {
    const Text& name = data[i].name;
    if (name.empty()) {
      v.add("names", "category " + std::to_string(i + 1) + " has an empty name");
      // An empty name is reported once and left out of the remaining checks, which would say
      // nothing more about it.
      continue;
    }
    if (!names.insert(name).second) v.add("names", shown(name) + " stands twice");
    if (countOf(name, u' ') > kMaxBlanksInName) v.add("names", shown(name) + " holds more than six blanks");
    for (char16_t c : name)
      if (c != u' ' && !isLetter(c)) {
        v.add("names", shown(name) + " holds " + unitName(c) + ": names hold letters and blanks only");
        // One wrong character is enough for a name; without the break a name with several would
        // fill the report.
        break;
      }
    // The first category is left out because it is meant to have a random name; for the others
    // even a part of such a name is reported, as the self-test shows with "Acas".
    if (i > 0 && Vocabulary::isRandomCategoryName(name))
      v.add("names", shown(name) + " occurs inside the random-category names, so it would play as random");

    // The played-words memory goes by the name without its first six blanks.
    Text key = name;
    // "A b" loses its blank and becomes "Ab", so it collides with a category named "Ab". A name
    // that stands twice also shares its key and therefore breaks two rules.
    for (std::size_t n = 0; n < kMaxBlanksInName; ++n) {
      std::size_t blank = key.find(u' ');
      if (blank == Text::npos) break;
      key.erase(blank, 1);
    }
    if (!keys.insert(key).second) v.add("storage keys", shown(name) + " shares its storage key " + shown(key));

    // Labels are shortened in English alone, so two different names can look the same in the
    // dialog: "The City" and "City" both appear as "City".
    if (english) {
      Text label = WordListTable::englishCategoryLabel(name);
      if (label.empty()) v.add("display labels", shown(name) + " is shown with an empty label");
      else if (!labels.insert(label).second) v.add("display labels", shown(name) + " shares its label " + shown(label));
    }
  }

  // A list of fixed names holds them in their order; which of them are still missing is a
  // matter of size, so that a list being written passes here.
  if (const auto* fixed = fixedCategories(language.code)) {
    // The first fixed name that may still follow. A search from here skips missing names but
    // cannot go back: after "Cibo" at index 3 it starts at 4, so a later "Abbigliamento", index 1,
    // is reported. A name that is not found leaves the position unchanged, so one stray name does
    // not make the following ones fail.
    std::size_t next = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
      const Text& name = data[i].name;
      std::size_t at = next;
      while (at < fixed->size() && (*fixed)[at].name != name) ++at;
      if (at == fixed->size()) {
        v.add("fixed names", "category " + std::to_string(i + 1) + " " + shown(name) +
                                 " is not one of the list's names, or stands out of their order");
      } else {
        next = at + 1;
      }
    }
  }
}

void checkWords(const Language& language, const std::vector<TopCategory>& data, Violations& v) {
  const CharacterRules rules = rulesOf(language.code);
  // Starts behind the random category, whose contents are a matter for checkForm().
  for (std::size_t i = 1; i < data.size(); ++i) {
    const TopCategory& top = data[i];
    // New for each category: the same word may stand in two categories, but not twice in one, even
    // when it is spread over two subcategories.
    std::set<Text> seen;
    for (const auto& sub : top.block) {
      for (const Text& word : sub.words) {
        if (!seen.insert(word).second) v.addWord("repeats", top.name, word, "stands twice in the category");
        if (word.size() < kMinWordLength || word.size() > kMaxWordLength) {
          v.addWord("length", top.name, word, "has " + std::to_string(word.size()) + " units, not 2 to 11");
          // The checks below read the first and last unit, so an empty word ends here. A word that
          // is too short or too long goes on and can break more rules: "A" also has too few
          // letters to guess in Catalan.
          if (word.empty()) continue;
        }
        // Either test is enough: the first finds words that conversion changes, the second small
        // letters that conversion might leave as they are.
        if (text::toUpper(word) != word || std::any_of(word.begin(), word.end(), isLowerCase))
          v.addWord("upper case", top.name, word, "is not in upper case");
        if (word.front() == u' ' || word.back() == u' ')
          v.addWord("blanks", top.name, word, "begins or ends with a blank");
        if (word.find(u"  ") != Text::npos) v.addWord("blanks", top.name, word, "holds two blanks side by side");

        // Holds base letters and not units, so À and A count once: "ÀA" has a single key and is
        // too little for Catalan, while "MÀNIGA" has five.
        std::set<char16_t> keys;
        for (char16_t c : word) {
          // The two character rules exclude each other for one unit. A tab is reported as
          // undrawable and not a second time as a character that the list does not allow.
          if (isControl(c) || isOtherWhitespace(c) || isFormatting(c) || isCombining(c) || isNoCharacter(c))
            v.addWord("characters", top.name, word, "holds " + unitName(c) + ", which a word row cannot draw");
          else if (!rules.allowed.empty() && rules.allowed.find(c) == std::u16string_view::npos)
            v.addWord("allowed characters", top.name, word, "holds " + unitName(c));
          // Small letters give no key, so "camisa" is reported for its case, for characters
          // outside the set and for having nothing to guess.
          if (char16_t key = baseLetter(c)) keys.insert(key);
        }
        if (keys.empty()) v.addWord("letters to guess", top.name, word, "has no letter to guess");
        else if (rules.twoBaseLetters && keys.size() < 2)
          v.addWord("letters to guess", top.name, word, "has fewer than two different letters to guess");
        if (rules.placement) rules.placement(top.name, word, v);
      }
    }
  }
}

void checkSizes(const Language& language, const std::vector<TopCategory>& data, Violations& v) {
  if (const auto* fixed = fixedCategories(language.code)) {
    if (data.size() != fixed->size())
      v.add("categories", std::to_string(data.size()) + " top categories, not " + std::to_string(fixed->size()));
    // Begins at 1 because the random category has an expected size of 0, which would be the
    // divisor below.
    for (std::size_t k = 1; k < fixed->size(); ++k) {
      const FixedCategory& expected = (*fixed)[k];
      // Searches by name and not by position, so one missing category does not move all the
      // following ones to wrong numbers.
      auto top = std::find_if(data.begin(), data.end(), [&](const TopCategory& t) { return t.name == expected.name; });
      if (top == data.end()) {
        v.add("categories", "category " + std::to_string(k + 1) + " " + shown(expected.name) + " is missing");
        continue;
      }
      const std::size_t n = wordCount(*top);
      // Worked out in double because the difference can be negative, which an unsigned count
      // cannot hold. For 548 expected words, 532 gives -16/548, about -2.9 %, and passes; 531
      // gives -17/548, about -3.1 %, and is reported.
      const double off =
          (static_cast<double>(n) - static_cast<double>(expected.words)) / static_cast<double>(expected.words);
      if (off > kFixedSizeTolerance || off < -kFixedSizeTolerance)
        v.add("words per category", shown(expected.name) + ": " + std::to_string(n) + " words, not within 3 % of " +
                                        std::to_string(expected.words));
    }
  } else {
    if (data.size() != kFreeListCategories)
      v.add("categories", std::to_string(data.size()) + " top categories, not " + std::to_string(kFreeListCategories));
    for (std::size_t i = 1; i < data.size(); ++i) {
      // Goes by position: with 14 categories these are the indexes 12 and 13. A category missing
      // further up moves the first names into the range of the subjects, where 300 words are asked
      // of them.
      const bool firstNames = i >= kFreeListCategories - 2;
      const std::size_t n = wordCount(data[i]), least = firstNames ? kMinFirstNameWords : kMinSubjectWords;
      if (n < least)
        v.add("words per category", shown(data[i].name) + ": " + std::to_string(n) + " words, fewer than " +
                                        std::to_string(least) + (firstNames ? " (first names)" : ""));
    }
  }
  if (language.code == "en") {
    // Takes the condition as a parameter, so both questions about the English names go through the
    // same search.
    auto named = [&](auto test) {
      return std::any_of(data.begin(), data.end(), [&](const TopCategory& t) { return test(t.name); });
    };
    // The dialog shows "House" and names with "The " under other labels. The list has to hold both
    // kinds, and the test of the dialog's labels likewise needs at least one name that is shown
    // differently.
    if (!named([](const Text& n) { return n == u"House"; })) v.add("display labels", "no category is named \"House\"");
    if (!named([](const Text& n) { return n.find(u"The ") != Text::npos; }))
      v.add("display labels", "no category name holds \"The \"");
  }
}

// One instance per list; the parameter is the list's language code.
class WordListValidatorTest : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    language_ = WordListTable::find(GetParam());
    // A fatal failure in SetUp() keeps the test body from running, so run() can use both pointers
    // without testing them.
    ASSERT_NE(language_, nullptr);
    // Points into the list kept by listOf(), which lives as long as the program, so no copy of the
    // words is made for each test.
    data_ = &listOf(GetParam()).categorizedData();
  }

  // Runs one check and fails with everything it found; a list holding nothing but its random
  // category fails every check with that alone.
  void run(void (*check)(const Language&, const std::vector<TopCategory>&, Violations&)) const {
    const std::string code(language_->code);
    // An empty list and one with just its random category are told apart, because the first lacks
    // its files and the second lacks content. In both cases the check is not run, which avoids a
    // long report about a list nobody has begun.
    if (data_->empty()) {
      ADD_FAILURE() << "list " << code << " is empty: src/game/words/lists/" << code << "/ holds no word file";
      return;
    }
    if (data_->size() == 1) {
      ADD_FAILURE() << "list " << code << " has no content yet: only its random category "
                    << shown(data_->front().name);
      return;
    }
    Violations v(code);
    check(*language_, *data_, v);
    v.report();
  }

  // Both are set by SetUp() for each test and owned elsewhere: the entry by the word-list table,
  // the data by the cache in listOf().
  const Language* language_ = nullptr;
  const std::vector<TopCategory>* data_ = nullptr;
};

TEST_P(WordListValidatorTest, FormOfTheList) { run(&checkForm); }
TEST_P(WordListValidatorTest, TopCategoryNames) { run(&checkNames); }
TEST_P(WordListValidatorTest, Words) { run(&checkWords); }
// Sizes on their own: a list that is still being written fails here only.
TEST_P(WordListValidatorTest, CategorySizes) { run(&checkSizes); }

// The checks themselves, on small lists with one flaw each: every rule must fire on its flaw and
// stay silent on good words that look odd (L·L, digits, quotation marks, letters shown at once).
using Check = void (*)(const Language&, const std::vector<TopCategory>&, Violations&);

// The code must be one that the table knows, since the result of find() is used directly. The
// violations are returned as rule names and not reported, so the expected ones do not fail the
// test.
std::set<std::string> rulesBroken(Check check, std::string_view code, const std::vector<TopCategory>& data) {
  Violations v(code);
  check(*WordListTable::find(code), data, v);
  return v.rules();
}

// Builds a list in the form checkForm() asks for, an empty random category followed by categories
// with the single subcategory "-". Cases about a wrong form therefore write out their data
// themselves.
std::vector<TopCategory> listWith(std::u16string_view random,
                                  std::vector<std::pair<Text, std::vector<Text>>> categories) {
  std::vector<TopCategory> data{{Text(random), {{u"-", {}}}}};
  for (auto& [name, words] : categories) data.push_back({name, {{u"-", std::move(words)}}});
  return data;
}

TEST(WordListValidatorSelfTest, EachWordRuleFiresOnItsFlawOnly) {
  // These words sit close to the limits: a middle dot between two L's, a digit in front, a full
  // stop at the end, a letter without a key. If a rule becomes too strict, the cases that add no
  // word fail.
  const std::vector<Text> goodCatalan{u"COL\u00b7LEGI", u"M\u00c0NIGA", u"2 CAVALLS",  u"CAM\u00cd.", u"ROCK & ROLL",
                                      u"L'ALBA",        u"SANT-JOAN",   u"\u0100RBRE", u"NEN"};
  const std::vector<Text> goodItalian{u"CITT\u00c0", u"D\u2019ORO",          u"ROCK!", u"COSA?",   u"T.A.", u"K2",
                                      u"AB/CD",      u"IL \u201cB\u201d OK", u"L'",    u"PI\u00d9"};
  const std::vector<Text> goodDutch{u"JAS", u"T-SHIRT", u"OPA'S", u"\u0141\u00d3D\u0179", u"\u00c9\u00c9N", u"R&B"};
  struct Case {
    std::string_view code;
    Text word;  // added to a list of good words
    // The complete set of rules, not just one of them: a rule that fires in addition fails the
    // case as well. The Dutch word "ĲS" breaks two, since Ĳ is not allowed and gives no key, which
    // leaves S alone.
    std::set<std::string> broken;
  } cases[] = {
      {"ca", u"", {}},
      {"ca", u"NEN", {"repeats"}},
      {"ca", u"A", {"length", "letters to guess"}},
      {"ca", u"ABCDEFGHIJKL", {"length"}},
      {"ca", u"camisa", {"upper case", "allowed characters", "letters to guess"}},
      {"ca", u" CAMISA", {"blanks", "placement"}},
      {"ca", u"CAMI  SA", {"blanks"}},
      {"ca", u"CAMI\tSA", {"characters"}},
      {"ca", u"CAMI\u0301SA", {"characters"}},
      {"ca", u"CAMI\u200bSA", {"characters"}},
      {"ca", u"CAMI\u00a0SA", {"characters"}},
      {"ca", u"AAA", {"letters to guess"}},
      {"ca", u"\u00c0A", {"letters to guess"}},
      {"ca", u"123", {"letters to guess"}},
      {"ca", u"CO\u00b7LEGI", {"placement"}},
      {"ca", u"CAMISA-", {"placement"}},
      {"ca", u"CAMISA\u2019", {"allowed characters", "placement"}},
      {"ca", u"CAMISA8", {"allowed characters"}},
      {"it", u"", {}},
      {"it", u"4G", {"placement"}},
      {"it", u"CIAO!!", {"placement"}},
      {"it", u"D\u2019OR'O", {"placement"}},
      {"it", u"IL \u201cB OK", {"placement"}},
      {"it", u"GONN\u00c2", {"allowed characters"}},
      {"it", u"XX", {}},  // one letter to guess is enough here
      {"nl", u"", {}},
      {"nl", u"JAS JAS", {"allowed characters"}},
      {"nl", u"JAS-", {"placement"}},
      {"nl", u"IJ", {}},
      {"nl", u"\u0132S", {"allowed characters", "letters to guess"}},
      {"de", u"STRA\u1e9eE", {"allowed characters"}},
      {"de", u"STRA\u00dfE", {"allowed characters", "upper case"}},
      {"la", u"ROS\u0100", {"allowed characters"}},
      {"tr", u"KIZ", {}},
      {"tr", u"KI\u0307Z", {"characters"}},
      {"tr", u"KIz", {"upper case"}},
      {"tr", u"\u0130STANBUL", {}},
      {"tr", u"\u0131\u0130", {"upper case", "letters to guess"}},
      {"cs", u"\u010c\u0158", {"letters to guess"}},
      {"cs", u"\u010cERT", {}},
  };
  for (const Case& c : cases) {
    // Only the three lists with fixed names have good words to stand beside the flaw. In the
    // others the tested word is the whole category.
    std::vector<Text> words = c.code == "ca"   ? goodCatalan
                              : c.code == "it" ? goodItalian
                              : c.code == "nl" ? goodDutch
                                               : std::vector<Text>{};
    // An empty word in the table stands for the good words alone; it is not added, so the check
    // for empty words is not what these cases test.
    if (!c.word.empty()) words.push_back(c.word);
    const Language& language = *WordListTable::find(c.code);
    auto data = listWith(language.randomCategory,
                         {{fixedCategories(c.code) ? Text((*fixedCategories(c.code))[1].name) : u"Stoff", words}});
    EXPECT_EQ(rulesBroken(&checkWords, c.code, data), c.broken) << c.code << " " << text::toUtf8(c.word);
  }
}

TEST(WordListValidatorSelfTest, FormNamesAndSizesFireOnTheirFlaws) {
  // Makes n different words, W0, W1 and so on. checkSizes() looks at their number, so their form
  // does not matter.
  auto many = [](std::size_t n) {
    std::vector<Text> words;
    for (std::size_t i = 0; i < n; ++i) {
      Text word = u"W";
      word += text::fromUtf8(std::to_string(i));
      words.push_back(word);
    }
    return words;
  };
  std::vector<std::pair<Text, std::vector<Text>>> german;
  // Thirteen categories, which make 14 with the random one. Their names end in the letters C to O
  // and not in digits. The last two, i = 13 and 14, get exactly the 200 words asked of first
  // names, the others exactly 300.
  for (int i = 2; i <= 14; ++i) {
    Text name = u"Thema";
    name.push_back(static_cast<char16_t>(u'A' + i));
    german.push_back({name, many(i >= 13 ? 200 : 300)});
  }
  auto shortOne = german;
  // Index 11 here is index 12 in the finished list, because the random category comes first. It is
  // the first of the two first-name categories and now has 199 words.
  shortOne[11].second.pop_back();  // a first-name category one below its least

  // Each case runs a single check, so its data may break the rules of the others. The two Dutch
  // size cases hold one category besides the random one and therefore break "categories" too; 532
  // and 531 words lie on either side of the 3 % limit.
  struct Case {
    const char* what;
    Check check;
    std::string_view code;
    std::vector<TopCategory> data;
    std::set<std::string> broken;
  } cases[] = {
      {"good form", &checkForm, "de", listWith(u"Zuf\u00e4llig", {{u"Kleidung", {u"HOSE"}}}), {}},
      {"random only", &checkForm, "de", listWith(u"Zuf\u00e4llig", {}), {"form"}},
      {"wrong random name", &checkForm, "de", listWith(u"Random", {{u"Kleidung", {u"HOSE"}}}), {"random category"}},
      {"random with words",
       &checkForm,
       "de",
       {{u"Zuf\u00e4llig", {{u"-", {u"HOSE"}}}}, {u"Kleidung", {{u"-", {u"HOSE"}}}}},
       {"random category"}},
      {"two subcategories",
       &checkForm,
       "de",
       {{u"Zuf\u00e4llig", {{u"-", {}}}}, {u"Kleidung", {{u"-", {u"HOSE"}}, {u"x", {}}}}},
       {"block"}},
      {"no words", &checkForm, "de", listWith(u"Zuf\u00e4llig", {{u"Kleidung", {}}}), {"words"}},
      {"only long words", &checkForm, "de", listWith(u"Zuf\u00e4llig", {{u"Kleidung", {u"ABCDEFGHIJKL"}}}), {"words"}},

      {"good names",
       &checkNames,
       "de",
       listWith(u"Zuf\u00e4llig", {{u"Kleidung", {}}, {u"Essen und Trinken", {}}}),
       {}},
      {"name inside the random names", &checkNames, "de", listWith(u"Zuf\u00e4llig", {{u"Acas", {}}}), {"names"}},
      {"name twice",
       &checkNames,
       "de",
       listWith(u"Zuf\u00e4llig", {{u"Essen", {}}, {u"Essen", {}}}),
       {"names", "storage keys"}},
      {"same storage key",
       &checkNames,
       "de",
       listWith(u"Zuf\u00e4llig", {{u"A b", {}}, {u"Ab", {}}}),
       {"storage keys"}},
      {"digit in a name", &checkNames, "de", listWith(u"Zuf\u00e4llig", {{u"Mode1", {}}}), {"names"}},
      {"seven blanks", &checkNames, "de", listWith(u"Zuf\u00e4llig", {{u"a b c d e f g h", {}}}), {"names"}},
      {"empty name", &checkNames, "de", listWith(u"Zuf\u00e4llig", {{u"", {}}}), {"names"}},
      {"English labels clash",
       &checkNames,
       "en",
       listWith(u"Random", {{u"The City", {}}, {u"City", {}}}),
       {"display labels"}},
      {"House shown as At Home",
       &checkNames,
       "en",
       listWith(u"Random", {{u"House", {}}, {u"At Home", {}}}),
       {"display labels"}},
      {"fixed names in order, some missing",
       &checkNames,
       "it",
       listWith(u"Casuale", {{u"Abbigliamento", {}}, {u"Cibo", {}}}),
       {}},
      {"fixed names out of order",
       &checkNames,
       "it",
       listWith(u"Casuale", {{u"Cibo", {}}, {u"Abbigliamento", {}}}),
       {"fixed names"}},
      {"a name the list does not have", &checkNames, "nl", listWith(u"Toevallig", {{u"Kleren", {}}}), {"fixed names"}},

      {"sizes reached", &checkSizes, "de", listWith(u"Zuf\u00e4llig", german), {}},
      {"first names one short", &checkSizes, "de", listWith(u"Zuf\u00e4llig", shortOne), {"words per category"}},
      {"a category missing",
       &checkSizes,
       "de",
       listWith(u"Zuf\u00e4llig", {german.begin(), german.end() - 1}),
       {"categories"}},
      {"English without House and The", &checkSizes, "en", listWith(u"Random", german), {"display labels"}},
      {"fixed size within 3 %", &checkSizes, "nl", listWith(u"Toevallig", {{u"Kleding", many(532)}}), {"categories"}},
      {"fixed size beyond 3 %",
       &checkSizes,
       "nl",
       listWith(u"Toevallig", {{u"Kleding", many(531)}}),
       {"categories", "words per category"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rulesBroken(c.check, c.code, c.data), c.broken) << c.what;
}

// Takes the codes from the table itself, so a language added there is checked without a change
// here.
std::vector<std::string_view> allCodes() {
  std::vector<std::string_view> codes;
  for (const Language& language : WordListTable::languages()) codes.push_back(language.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(AllLists, WordListValidatorTest, ::testing::ValuesIn(allCodes()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           // Each test name ends in its list's code, so a filter can run the
                           // checks of one language. GoogleTest accepts letters, digits and
                           // underscores here and needs each name once, which the codes have to
                           // respect.
                           return std::string(info.param);
                         });

}  // namespace
