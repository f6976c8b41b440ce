/*
 * Maps a language code to its names and to a function that builds its word list. The table holds
 * only function pointers, so a list is unpacked when `makeVocabulary` asks for it, not when the
 * table is set up. The codes on offer are a separate, shorter array.
 */
#include "game/words/WordListTable.h"

#include <array>

#include "game/words/VocabularyCatalan.h"
#include "game/words/VocabularyCzech.h"
#include "game/words/VocabularyDutch.h"
#include "game/words/VocabularyEnglish.h"
#include "game/words/VocabularyFinnish.h"
#include "game/words/VocabularyFrench.h"
#include "game/words/VocabularyGerman.h"
#include "game/words/VocabularyItalian.h"
#include "game/words/VocabularyLatin.h"
#include "game/words/VocabularyPolish.h"
#include "game/words/VocabularyPortuguese.h"
#include "game/words/VocabularySpanish.h"
#include "game/words/VocabularyTurkish.h"
#include "game/words/VocabularyWelsh.h"

namespace {

// Gives every list class the same plain function type, so that the table can store a pointer to
// it.
template <typename List>
std::unique_ptr<Vocabulary> make() {
  return std::make_unique<List>();
}

const std::array<WordListTable::Language, 14> kLanguages{{
    {"de", "VocabularyGerman", u"Deutsch", u"Zuf\u00e4llig", &make<VocabularyGerman>},
    {"en", "VocabularyEnglish", u"English", u"Random", &make<VocabularyEnglish>},
    {"es", "VocabularySpanish", u"Espa\u00f1ol", u"Aleatorio", &make<VocabularySpanish>},
    {"it", "VocabularyItalian", u"Italiano", u"Casuale", &make<VocabularyItalian>},
    {"fr", "VocabularyFrench", u"Fran\u00e7ais", u"Al\u00e9atoire", &make<VocabularyFrench>},
    {"la", "VocabularyLatin", u"Latina", u"Fortuitus", &make<VocabularyLatin>},
    {"tr", "VocabularyTurkish", u"T\u00fcrk\u00e7e", u"Rasgele", &make<VocabularyTurkish>},
    {"nl", "VocabularyDutch", u"Nederlands", u"Toevallig", &make<VocabularyDutch>},
    {"cs", "VocabularyCzech", u"\u010ce\u0161tina", u"N\u00e1hodn\u00fd", &make<VocabularyCzech>},
    {"fi", "VocabularyFinnish", u"Suomi", u"Satunnainen", &make<VocabularyFinnish>},
    {"pl", "VocabularyPolish", u"Polski", u"Przypadkowy", &make<VocabularyPolish>},
    {"ca", "VocabularyCatalan", u"Catal\u00e0", u"Aleatori", &make<VocabularyCatalan>},
    {"cy", "VocabularyWelsh", u"Cymraeg", u"Ar hap", &make<VocabularyWelsh>},
    {"pt", "VocabularyPortuguese", u"", u"Acaso", &make<VocabularyPortuguese>},
}};

// The table's codes in the same order, without "pt", which `find` still knows. A new language
// needs a row in both arrays to be offered and built.
const std::array<std::string_view, 13> kOffered{"de", "en", "es", "it", "fr", "la", "tr",
                                                "nl", "cs", "fi", "pl", "ca", "cy"};

}  // namespace

std::span<const WordListTable::Language> WordListTable::languages() { return kLanguages; }

std::span<const std::string_view> WordListTable::offeredCodes() { return kOffered; }

// The pointer leads into the static table, so it stays valid and must not be deleted; null for an
// unknown code.
const WordListTable::Language* WordListTable::find(std::string_view code) {
  for (const Language& language : kLanguages)
    if (language.code == code) return &language;
  return nullptr;
}

// Builds a new list on every call and hands it to the caller; null for an unknown code.
std::unique_ptr<Vocabulary> WordListTable::makeVocabulary(std::string_view code) {
  const Language* language = find(code);
  return language ? language->make() : nullptr;
}

// Drops the first "The " wherever it stands, matching case: "The Sea" becomes "Sea". "House" is
// the one name replaced outright.
Text WordListTable::englishCategoryLabel(const Text& name) {
  if (name == u"House") return u"At Home";
  Text label = name;
  std::size_t the = label.find(u"The ");
  if (the != Text::npos) label.erase(the, 4);
  return label;
}
