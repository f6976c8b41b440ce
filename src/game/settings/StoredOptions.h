// StoredOptions: how the options of `Settings` live in local storage. Each option is one storage
// object holding its value under "state": the update marker "updatesV7", the general options
// "settings-general", the interface language "puzzleLanguage", the word-list language
// "chosenVoc-Base8" and, per word-list language, the category choice "settings-special8-" + code.
// Reading takes only what has the stored shape: a value of the wrong shape is set aside with its
// file (one line on standard error) and its defaults apply, so nothing a player stored is written
// over in silence. A failed write is told by the storage and leaves the option in effect for the
// run.
#pragma once

#include <string>

#include "runtime/storage/Value.h"

class Vocabulary;

class StoredOptions {
 public:
  // Writes this version's marker. When it was missing, damaged or older, resets the general
  // options and the interface language once (from the device) and clears the older per-language
  // objects; otherwise reads the stored interface language. Sets `Settings::chosenLanguage` and
  // stores it.
  static void checkMarker();
  // Sets the general options of `Settings` from "settings-general", each element that has its
  // stored kind and range, the defaults for the rest.
  static void readGeneral();
  // The stored word-list language when it is one of the fourteen, else empty.
  static std::string readListLanguage();
  // Sets `Settings::vocabulary`, `vocabularyActive` and `assocVoc` for the word list `list` of
  // `code` from its stored choice, or from the defaults (the first top category, every
  // subcategory of each) when there is none of its shape.
  static void readListChoice(const std::string& code, const Vocabulary& list);

  // Each writes and flushes its object; false when it could not be stored.
  static bool writeGeneral();
  static bool writeInterfaceLanguage();
  static bool writeListLanguage(const std::string& code);
  // [vocabularyActive, vocabulary] of the live list, into the object of `code`.
  static bool writeListChoice(const std::string& code);
};
