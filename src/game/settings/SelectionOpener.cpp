/*
 * Keeps one backdrop for its whole life and at most one dialog, with `selection_` doubling as the
 * open flag. `open` lays the backdrop and then the dialog on the controller and ties the caller's
 * callbacks to the dialog's events. A callback reads its result first and then calls `close`,
 * after which a follow-up dialog can open. Closing leaves the backdrop alone, so each flow decides
 * whether it fades or carries over.
 */
#include "game/settings/SelectionOpener.h"

#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "game/settings/GeneralSelection.h"
#include "runtime/display/Stage.h"

SelectionOpener::SelectionOpener(Vexilune& sp) : sp_(sp) {
  fader_ = make<Fader>(sp_.width(), sp_.height());
  fader_->setName("settingsFader");
  fader_->hide();
}

SelectionOpener::~SelectionOpener() {
  if (selection_ && selection_->parent()) selection_->parent()->removeChild(selection_);
  close();
}

void SelectionOpener::showBackdrop(double alpha) {
  // A backdrop still on the controller (the dialog before this one has just closed) darkens on
  // from where it is; one that was away starts from nothing.
  if (fader_->parent() != &sp_ || !fader_->visible()) fader_->showAt(0);
  // Must follow the parent test above, which would otherwise find the backdrop on the controller
  // every time.
  sp_.addChild(fader_);
  fader_->fadeTo(alpha, kBackdropSeconds);
}

void SelectionOpener::fadeBackdropOut() {
  // Held weakly so the pending listener does not keep the backdrop alive.
  std::weak_ptr<DisplayObject> f = fader_;
  fader_->fadeTo(0, kBackdropSeconds, true)->once("motionFinish", [f](Event&) {
    if (auto d = f.lock(); d && d->parent()) d->parent()->removeChild(d);
  });
}

bool SelectionOpener::open(Dialog d, std::function<void()> onDone, std::function<void()> onNone) {
  if (selection_) return false;
  showBackdrop(d.backdrop);
  const SettingsTexts& t = Settings::dialogTexts(Settings::chosenLanguage);
  Stage* s = sp_.stage();
  if (s) s->setQuality("high");
  selection_ =
      make<GeneralSelection>(SelectionHost{sp_.height(), [this] { fadeBackdropOut(); }}, d.status, std::move(d.labels),
                             d.marked, d.title, d.multi, std::move(d.flags), d.bottom, t.previous, t.next, true);
  if (s) s->setQuality("low");
  done_ = selection_->on("done", [f = std::move(onDone)](Event&) { f(); });
  none_ = selection_->on("none", [f = std::move(onNone)](Event&) { f(); });
  // `height2` already includes the dialog's scale: with a design height of 960 and 800 on screen,
  // the top lies at 80.
  selection_->setPosition(sp_.width() / 2, (sp_.height() - selection_->height2()) / 2);
  sp_.addChild(selection_);
  return true;
}

void SelectionOpener::close() {
  if (!selection_) return;
  // The listeners go first, so nothing sent during disposal can reach the flow's callbacks.
  selection_->off(done_);
  selection_->off(none_);
  done_ = none_ = 0;
  selection_->dispose();
  selection_.reset();
}

int SelectionOpener::chosenRow(int count) const {
  int i = selection_ ? selection_->statusIndex() : -1;
  return i >= 0 && i < count ? i : -1;
}
