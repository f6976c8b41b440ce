/*
 * Ties the artwork symbol to this class, so that the library builds its instances as this type.
 */
#include "game/settings/sett_wordlist_pressed_138.h"

#include "runtime/assets/ArtLibrary.h"

void sett_wordlist_pressed_138::registerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  ArtLibrary::instance().registerClass("sett_wordlist_pressed_138", [] { return make<sett_wordlist_pressed_138>(); });
}
