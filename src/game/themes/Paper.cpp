/*
 * Builds the paper background first, because the parts to tint are then looked up in it by name. A
 * part whose lookup yields null is skipped and the others are still coloured.
 */
#include "game/themes/Paper.h"

#include "game/Hangman.h"
#include "game/dashRow/DashRows.h"
#include "game/details/A2Score.h"
#include "game/letterSelect/LetterRows.h"

Paper::Paper() {
  makeBackground("PaperBackground", "PaperBackground_IPHONE5", "IpadPaper");
  const auto& bg = background();
  if (auto rows = bg->child<DashRows>("dashrows")) rows->colors = {0x784A01, 0xFB3D03};
  if (auto keys = bg->child<LetterRows>("testen")) keys->colors = {0x000000, 0x22CBFB, 0xFB3D03};
  for (const char* p : {"player1Score", "player2Score"})
    if (auto s = bg->child<A2Score>(p)) s->colors = {0x000000, 0x298E01};
  if (auto h = bg->child<Hangman>("hangman")) h->changeScribble();
}
