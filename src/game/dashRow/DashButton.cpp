/*
 * Runs one slot of a word row by drawing its character twice, once per colour, and switching the
 * two pictures on and off. `init` builds both pictures and sets the starting state; guesses
 * through `matches`, the reveal through `solution` and a restore through `setStatuss` then all
 * change it by way of `show`. Since `init` resets that state, a restore must come after it.
 */
#include "game/dashRow/DashButton.h"

#include "game/TextImage.h"

const Text DashButton::kGuessable = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈÄÜÖÑÍÌÁÀÓÚÙÒÔÊÛËÏÇÎÃÂ";

char16_t DashButton::downgrade(char16_t c) {
  struct Fold {
    char16_t base;
    const char16_t* from;
  };
  static const Fold folds[] = {{u'A', u"ÂÃÁÀÄĂĀĄÅ"}, {u'E', u"ÉÈÊËĚĖĒĘ"}, {u'O', u"ÖÓÒÔŒŐƠŌÕ"}, {u'U', u"ÜÚÙÛŬŰƯŪŲŮ"},
                               {u'I', u"ÍÌÏÎİĪĮ"},   {u'N', u"ÑŃŇŅ"},     {u'C', u"ÇĆČĈĊ"},     {u'L', u"ĹĽĻŁ"},
                               {u'R', u"ŔŘŖ"},       {u'S', u"ŚŠŞŜ"},     {u'Y', u"ÝŶŸ"},       {u'Z', u"ŹŽŻ"},
                               {u'G', u"ĞĢĜĠ"},      {u'D', u"ĎĐ"},       {u'T', u"ŤŢ"},        {u'K', u"Ķ"},
                               {u'H', u"ĤĦ"},        {u'J', u"Ĵ"},        {u'W', u"Ŵ"}};
  // No match leaves the character unchanged, so lower-case letters are not folded.
  for (const auto& f : folds)
    for (const char16_t* p = f.from; *p; ++p)
      if (*p == c) return f.base;
  return c;
}

void DashButton::artReady() { dasher_ = getChildByName("dasher"); }

std::shared_ptr<Bitmap> DashButton::image(unsigned color) {
  auto data = TextImage::make(Text(1, letter_), {"DK Crayon Crumble", 91, color, 130, 130});
  if (!data) return nullptr;
  auto bmp = make<Bitmap>(data, true);
  // Centres the picture on x = 30: one 80 wide starts at -10 and ends at 50.
  bmp->setPosition(30 - data->width() / 2.0, -93);
  addChild(bmp);
  return bmp;
}

void DashButton::show(bool letter, bool sol) {
  letterShown_ = letter;
  solutionShown_ = sol;
  if (letterImage_) letterImage_->setVisible(letter);
  if (solutionImage_) solutionImage_->setVisible(sol);
}

void DashButton::init(char16_t letter) {
  for (auto* img : {&letterImage_, &solutionImage_}) {
    if (!*img) continue;
    removeChild(*img);
    (*img)->bitmapData()->dispose();
    img->reset();
  }
  if (dasher_ && !colors.empty() && static_cast<int>(colors[0]) >= 0)
    dasher_->setColorTransform(ColorTransform::tint(colors[0]));
  // Must be set before the `image` calls below, which draw `letter_`.
  letter_ = letter;
  evermatched_ = letter == u' ' || !guessable(letter);
  setVisible(letter != u' ');
  letterImage_ = image(colors.empty() ? 0xFFFFFF : colors[0]);
  solutionImage_ = image(colors.size() > 1 ? colors[1] : 0xFFFFFF);
  show(evermatched_, false);
}

bool DashButton::matches(char16_t letter, bool test) {
  // Both sides are folded, so a guess of E opens a slot holding É, and the reverse.
  if (downgrade(letter_) != downgrade(letter)) return false;
  if (!test) show(true, solutionShown_);
  return true;
}

bool DashButton::isdone() const { return evermatched_ || letterShown_; }

void DashButton::solution() {
  // A guessed slot keeps its letter; an unguessed one shows the solution yet still counts as not
  // done.
  if (!letterShown_) show(false, true);
}

storage::Value DashButton::statuss() const {
  return storage::Value(storage::Value::Array{storage::Value(letterShown_), storage::Value(solutionShown_)});
}

void DashButton::setStatuss(const storage::Value& a) { show(a.at(0).asBool(false), a.at(1).asBool(false)); }
