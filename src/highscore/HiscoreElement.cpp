/*
 * Fills one pooled row from the table that reghiscore points to. Each call first settles whether
 * this row carries the table's banner and only then draws, so the binding stays right even when
 * the drawing is skipped as unchanged.
 */
#include "highscore/HiscoreElement.h"

#include <cmath>

#include "highscore/RegHighScore.h"

std::weak_ptr<RegHighScore> HiscoreElement::reghiscore;

HiscoreElement::HiscoreElement() {
  text_.mountOn(*this);
  width_ = text_.shownWidth();
  height_ = text_.shownHeight();
}

void HiscoreElement::setNewNumber(int no, bool invalid) {
  auto table = reghiscore.lock();
  const ScoreStore::List* list = table ? table->myList() : nullptr;
  const ScoreStore::Row* own = table ? table->myLastHighscore() : nullptr;
  // Wide enough for every int and every list length, so nothing here can overflow.
  const long long n = no;
  const long long length = list ? static_cast<long long>(list->size()) : 0;
  if (table && list && own) {
    // NAN equals nothing and is greater than nothing, so an own entry without a position claims no
    // row.
    const double position = own->size() > 3 ? (*own)[3].asNumber(NAN) : NAN;
    // Positions count from 0: position 4 belongs to row 5. An own position past the list, such as
    // 60 in a list of 50, binds to row 50 or a later one.
    if (static_cast<double>(n - 1) == position) table->setBannerCorr(this);
    else if (n >= length && position > static_cast<double>(length)) table->setBannerCorr(this);
    else if (n < length && table->getBannerCorr() == this) table->setBannerCorr(nullptr);
  }
  if (no == current_ && !invalid) return;
  current_ = no;
  if (!table || !list) return;
  if (n > length && length > kShortList) {
    setAlpha(0);
    return;
  }
  setAlpha(1);
  text_.background->setAlpha(n % 2 != 0 ? 1 : 0);
  if (n > length) {
    text_.showPlace(n);
    return;
  }
  const auto& record = (*list)[static_cast<std::size_t>(n - 1)];
  text_.show(n, record.at(0), record.at(1), record.at(3), record.size() > 4 ? &record.at(4) : nullptr);
}
