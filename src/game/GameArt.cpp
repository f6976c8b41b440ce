/*
 * Fills the art library's table of symbol names and factories, so that artwork using those symbols
 * is built from game classes. It belongs before the populating of artwork that contains them.
 */
#include "game/GameArt.h"

#include "game/DefaultButtonStat.h"
#include "game/Hangman.h"
#include "game/Language.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/details/Round.h"
#include "game/details/Score.h"
#include "game/letterSelect/LetterRows.h"
#include "highscore/FlagClip.h"
#include "highscore/NewButton.h"
#include "runtime/assets/ArtLibrary.h"

void GameArt::registerClasses() {
  ArtLibrary& lib = ArtLibrary::instance();
  // The string has to match the symbol's name in the artwork. The factory makes a new object on
  // each call, so instances are not shared.
  lib.registerClass("Hangman", [] { return make<Hangman>(); });
  lib.registerClass("DashRows", [] { return make<DashRows>(); });
  lib.registerClass("DashRow", [] { return make<DashRow>(); });
  lib.registerClass("DashButton", [] { return make<DashButton>(); });
  lib.registerClass("LetterRows", [] { return make<LetterRows>(); });
  lib.registerClass("LetterButton", [] { return make<LetterButton>(); });
  lib.registerClass("Score", [] { return make<Score>(); });
  lib.registerClass("Round", [] { return make<Round>(); });
  lib.registerClass("A2Score", [] { return make<A2Score>(); });
  lib.registerClass("DefaultButtonStat", [] { return make<DefaultButtonStat>(); });
  lib.registerClass("Language", [] { return make<Language>(); });
  // These two classes supply their own registration.
  FlagClip::registerArt();
  NewButton::registerArt();
}
