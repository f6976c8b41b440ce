#include "game/settings/GeneralSelection.h"

#include <algorithm>
#include <cmath>

#include "game/BackButton.h"
#include "game/Vexilune.h"
#include "game/VexiluneMain.h"
#include "game/results/TimeOverPlayAgain.h"
#include "game/settings/SettingsText.h"
#include "game/settings/selectionwindow2_112.h"
#include "highscore/ScrollBox.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace {
// The window's frame around the list, in the dialog's own units: the height of the window with
// the bottom button is 171 plus the rows (less 5), without it 112 plus the rows (less 3); the
// list starts 82 below the window's top.
constexpr double kFrameWithButton = 171;
constexpr double kFrameWithout = 112;
constexpr double kBottomButtonUp = 79;
constexpr double kListTopInWindow = 82;
constexpr double kScreenMargin = 50;
// The window bitmap's border round the drawing, in bitmap pixels.
constexpr double kPadding = 10;
// The list stays this far inside the window's side edges.
constexpr double kListInset = 10;
// The title keeps this far from the window's left edge and from the back button, and shrinks to
// no less than this share of its size before it wraps onto a second line.
constexpr double kTitleMargin = 22;
constexpr double kTitleGap = 6;
constexpr double kTitleSmallest = 0.6;

double roundHalfUp(double v) { return std::floor(v + 0.5); }

struct Pool {
  std::vector<std::shared_ptr<SettingsText>> rows;
  // One clip of each piece of the dialog's artwork, kept with the rows so that the symbols stay
  // parsed: a bitmap-mode button keeps nothing of its artwork once drawn, and every dialog would
  // otherwise read its files again.
  std::vector<std::shared_ptr<Clip>> art;
  std::weak_ptr<ScrollBox> lastList;
};
Pool& pool() {
  static Pool p;
  return p;
}
}  // namespace

std::shared_ptr<ScrollBox> GeneralSelection::scrollBox() { return pool().lastList.lock(); }
const std::vector<std::shared_ptr<SettingsText>>& GeneralSelection::rowPool() { return pool().rows; }
void GeneralSelection::releasePool() {
  pool() = Pool{};
  selectionwindow2_112::releaseRasters();
}
double GeneralSelection::rowHeight() { return pool().rows.empty() ? 0 : pool().rows.front()->height(); }

void GeneralSelection::makePool(double designHeight) {
  selectionwindow2_112::registerArt();
  auto& rows = pool().rows;
  if (!rows.empty()) return;
  for (const char* symbol : {"GeneralSelection", "TimeOverPlayAgain", "BackButton", "SettingsText", "Trenner"})
    pool().art.push_back(ArtLibrary::instance().make(symbol));
  rows.push_back(make<SettingsText>());
  const double r = rows.front()->height();
  const auto wanted = static_cast<std::size_t>(2 * roundHalfUp(designHeight / std::max(r, 1.0)));
  while (rows.size() < wanted) rows.push_back(make<SettingsText>());
}

GeneralSelection::GeneralSelection(SelectionHost host, std::string menuStatus, std::vector<Text> labels,
                                   int activeIndex, Text title, bool multi,
                                   std::shared_ptr<std::vector<bool>> multiActive, const Text& buttonText,
                                   const Text& /*prevText*/, const Text& /*nextText*/, bool isOkayButton)
    : multiSelect(multi),
      host_(std::move(host)),
      status_(std::move(menuStatus)),
      labels_(std::move(labels)),
      title_(std::move(title)) {
  makePool(host_.designHeight);
  const double r = rowHeight();
  const auto n = static_cast<int>(labels_.size());
  setScale(kScale);
  setAlpha(0);

  // The caller's flags, one per label: missing ones read as false.
  multiSelectActiveIndex = multiActive ? std::move(multiActive) : std::make_shared<std::vector<bool>>();
  if (multiSelect && multiSelectActiveIndex->size() < labels_.size()) multiSelectActiveIndex->resize(labels_.size());

  pages.emplace_back();
  for (int i = 0; i < n; ++i)
    pages.front().push_back(Record{kListX, i * r, labels_[static_cast<std::size_t>(i)], false});

  drawing_ = make<Sprite>();
  auto art = ArtLibrary::instance().make("GeneralSelection");
  while (art->numChildren() > 0) drawing_->addChild(art->getChildAt(0));
  if (auto f = drawing_->child<TextField>("title_txt")) f->setText(title_);
  // The page buttons are not made: the dialog always shows its one page.
  drawing_->removeChild(drawing_->getChildByName("prev_mc"));
  drawing_->removeChild(drawing_->getChildByName("next_mc"));

  const double m = (host_.designHeight - VexiluneMain::fullVersionAddY - kScreenMargin) / kScale;
  auto placedCancel = drawing_->getChildByName("cancel_mc");
  std::shared_ptr<DisplayObject> keep, drop;
  if (isOkayButton) {
    windowHeight_ = std::min(kFrameWithButton + n * r, m) - 5;
    area_ = windowHeight_ - 174 - 0.007 * windowHeight_ + 9;
    keep = drawing_->getChildByName("window_mc");
    drop = drawing_->getChildByName("window2_mc");
    cancel_ = make<TimeOverPlayAgain>();
    if (placedCancel) {
      cancel_->setX(placedCancel->x());
      cancel_->setScale(placedCancel->scaleX());
    }
    cancel_->setY(windowHeight_ - kBottomButtonUp);
    cancel_->setMytext(buttonText);
    cancel_->on("interaction", [this](Event&) { fadeOut(End::Bottom); });
  } else {
    windowHeight_ = std::min(kFrameWithout + n * r, m) - 3;
    area_ = windowHeight_ - 108 - 0.007 * windowHeight_;
    keep = drawing_->getChildByName("window2_mc");
    drop = drawing_->getChildByName("window_mc");
  }
  if (placedCancel) drawing_->removeChild(placedCancel);
  if (drop) drawing_->removeChild(drop);
  window_ = keep;
  if (auto w = std::dynamic_pointer_cast<selectionwindow2_112>(keep)) w->fitHeight(windowHeight_);

  // The initial marks.
  setConfig(activeIndex, false);

  std::vector<std::shared_ptr<DisplayObject>> rows(pool().rows.begin(), pool().rows.end());
  const double windowW = window_ ? window_->width() : 466;
  list_ = make<ScrollBox>(rows, windowW - 2 * kListInset, std::max(0.0, area_ - 10), n);
  list_->setX(kListX);
  pool().lastList = list_;

  back_ = make<BackButton>();
  if (auto placed = drawing_->getChildByName("back_mc")) {
    back_->setPosition(placed->x(), placed->y());
    back_->setScale(placed->scaleX());
    drawing_->removeChild(placed);
  }
  back_->on("interaction", [this](Event&) { fadeOut(End::Back); });

  if (auto f = drawing_->child<TextField>("title_txt")) fitTitle(*f);

  const double windowY = window_ ? window_->y() : 0;
  listTop_ = -std::abs(windowY) + kListTopInWindow;

  bitmap_ = make<Bitmap>(nullptr, true);
  addChild(bitmap_);
  if (cancel_) addChild(cancel_);
  addChild(back_);
  on(events::kAddedToStage, [this](Event& e) {
    if (e.target == this) entered();
  });
}

std::shared_ptr<TextField> GeneralSelection::titleField() const { return drawing_->child<TextField>("title_txt"); }

void GeneralSelection::fitTitle(TextField& title) {
  // The title takes the room between the window's left edge and the back button, centred in it.
  const double left = (window_ ? window_->getBounds(drawing_.get()).x : title.x()) + kTitleMargin;
  const Rect back = back_->localBounds();
  const double right = back_->x() + back.x * back_->scaleX() - kTitleGap;
  if (right - left < 1) return;
  title.setX(left);
  title.setWidth(right - left);
  text::TextFormat f = title.format();
  f.align = text::Align::Center;
  title.setTextFormat(f);
  // Too long for one line at its size: it shrinks, keeping its middle where it was, and wraps
  // onto two lines only when it does not fit at the smallest size either.
  const double size = f.size, middle = title.y() + title.textHeight() / 2;
  while (title.textWidth() > title.boxWidth() && f.size > size * kTitleSmallest) {
    f.size = std::max(size * kTitleSmallest, f.size - 1);
    title.setTextFormat(f);
  }
  if (title.textWidth() > title.boxWidth()) {
    title.setMultiline(true);
    title.setWordWrap(true);
    title.setHeight(std::max(title.boxHeight(), title.textHeight()));
  }
  title.setY(middle - title.textHeight() / 2);
}

GeneralSelection::~GeneralSelection() {
  if (fade_) fade_->stop();
  if (data_) data_->dispose();
}

void GeneralSelection::drawWindow() {
  // Drawn at the scale the dialog is shown at (at least 1.5), so the window stays sharp.
  double shown = 1.5;
  if (onStage()) {
    Matrix cm = concatenatedMatrix();
    shown = std::max(shown, std::hypot(cm.a, cm.b));
  }
  if (data_ && drawnAt_ == shown) return;
  drawnAt_ = shown;
  Rect b = window_ ? window_->getBounds(drawing_.get()) : Rect{};
  const double wx = std::abs(b.x), wy = std::abs(b.y);
  const int w = static_cast<int>(std::ceil(shown * b.width + 2 * kPadding));
  const int h = static_cast<int>(std::ceil(shown * b.height + 2 * kPadding));
  if (data_) data_->dispose();
  data_ = std::make_shared<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
  Matrix m = Matrix::scaling(shown, shown) * Matrix::translation(kPadding / shown + wx, kPadding / shown + wy);
  // The window from its kept slice rasters, then the title (and anything else of the artwork) over it.
  auto window = std::dynamic_pointer_cast<selectionwindow2_112>(window_);
  if (window) {
    window->drawInto(*data_, shown, m.apply({window->x(), window->y()}));
    window->setVisible(false);
  }
  data_->draw(*drawing_, m, nullptr, true, "best");
  if (window) window->setVisible(true);
  bitmap_->setBitmapData(data_);
  bitmap_->setScale(1 / shown);
  bitmap_->setPosition(-kPadding / shown - wx, -kPadding / shown - wy);
}

void GeneralSelection::entered() {
  if (!shown_) {
    shown_ = true;
    statusBefore_ = Vexilune::menuStatus;
  }
  Vexilune::menuStatus = status_;
  drawWindow();
  if (Stage* s = stage()) s->setFocus(self());
  if (fade_) fade_->stop();
  fadingOut_ = false;
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 1, kFadeInSeconds, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  for (const auto& row : pool().rows) row->mother = me;
  addChildAt(list_, std::min(1, numChildren()));
  list_->overrideScollY(0);
  list_->setHeight(std::max(0.0, area_ - 6));
  list_->setY(listTop_);
  list_->setMaxRows(static_cast<int>(labels_.size()));
  list_->refresh();
}

void GeneralSelection::setConfig(int i, bool done, SettingsText* t) {
  auto& records = pages.front();
  const int n = static_cast<int>(records.size());
  const bool inRange = i >= 0 && i < n;
  if (!multiSelect) {
    for (int k = 0; k < n; ++k) records[static_cast<std::size_t>(k)].marked = k == i;
    chosen_ = inRange ? i : -1;
    if (done) close();
  } else {
    auto& flags = *multiSelectActiveIndex;
    if (inRange) flags[static_cast<std::size_t>(i)] = !flags[static_cast<std::size_t>(i)];
    for (int k = 0; k < n; ++k) records[static_cast<std::size_t>(k)].marked = flags[static_cast<std::size_t>(k)];
  }
  if (t) t->redrawMe();
}

std::vector<Text> GeneralSelection::statusMulti() const {
  std::vector<Text> out;
  for (const auto& r : pages.front())
    if (r.marked) out.push_back(r.label);
  return out;
}

void GeneralSelection::close() { fadeOut(End::Choice); }

void GeneralSelection::fadeOut(End end) {
  if (finished_) return;
  // The running close (or the fade-in) stops here and never reaches its end, so only this
  // close sends its event.
  if (fade_) fade_->stop();
  fadingOut_ = true;
  fade_ = Tween::start(self(), Tween::Prop::Alpha, alpha(), 0, kFadeOutSeconds, Ease::Linear);
  std::weak_ptr<DisplayObject> me = self();
  std::weak_ptr<Tween> mine = fade_;
  fade_->once("motionFinish", [this, me, mine, end](Event&) {
    auto keep = me.lock();
    if (!keep || mine.lock() != fade_) return;
    ended(end);
  });
}

void GeneralSelection::ended(End end) {
  finished_ = true;
  auto keep = self();
  if (parent()) parent()->removeChild(keep);
  if (end == End::Back && host_.faderEnd) host_.faderEnd();
  if (end != End::Choice) Vexilune::menuStatus = statusBefore_;
  dispatch(end == End::Back ? "none" : "done");
}

void GeneralSelection::dispose() {
  if (fade_) fade_->stop();
  fade_.reset();
  if (cancel_ && cancel_->parent() == this) cancel_->dispose();
  if (back_) back_->dispose();
  if (data_) data_->dispose();
  if (list_) list_->dispose();
  removeChildren();
  // The pooled rows outlive the dialog; only a dialog on screen is their owner.
  for (const auto& row : pool().rows)
    if (row->mother.lock().get() == this) row->mother.reset();
}
