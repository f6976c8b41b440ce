// Opening the list dialog with the fourteen word-list languages at 1080×1920, as the settings open
// it: the dialog is built, added over the backdrop and its first frame is drawn (the window drawn
// into its bitmap at the shown scale, the rows labelled, the frame composed). "Reused pool" is
// every opening after the first, whose rows already exist; "new pool" also makes the rows, as the
// first dialog of the app's life does. "Word-list languages" and "word-list categories" are the
// first two steps of the word-list choice: its thirteen languages, and the English list's top
// categories as the category step labels them.
#include <benchmark/benchmark.h>

#include "game/Fader.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/WordListChoice.h"
#include "game/words/WordListTable.h"
#include "runtime/Application.h"
#include "runtime/time/Scheduler.h"

namespace {

const std::vector<Text> kLanguages = {u"Deutsch", u"English", u"Español",    u"Italiano", u"Français",
                                      u"Latina",  u"Türkçe",  u"Nederlands", u"Čeština",  u"Suomi",
                                      u"Polski",  u"Català",  u"Cymraeg",    u"Português"};

void openDialog(benchmark::State& state, bool newPool, const std::vector<Text>& labels = kLanguages,
                const Text& title = u"Word list") {
  Scheduler::instance().reset();
  GeneralSelection::releasePool();
  Application app(1080, 1920);
  auto root = make<Sprite>();
  root->setScaleX(1080 / 640.0);
  root->setScaleY(1920 / 1136.0);
  app.stage().addChild(root);
  auto fader = make<Fader>(640, 1136);
  root->addChild(fader);
  fader->showAt(0.8);
  app.renderNow();
  for (auto _ : state) {
    auto dialog = make<GeneralSelection>(SelectionHost{1136, {}}, "langSelection", labels, 3, title, false, nullptr,
                                         Text(u"Done"), Text(u"<"), Text(u">"), true);
    dialog->setPosition(320, (1136 - dialog->height2()) / 2);
    root->addChild(dialog);
    Scheduler::instance().advance(Scheduler::kFrameMs);
    app.renderIfDirty();
    state.PauseTiming();
    root->removeChild(dialog);
    dialog->dispose();
    dialog.reset();
    app.renderIfDirty();
    if (newPool) GeneralSelection::releasePool();
    state.ResumeTiming();
  }
  GeneralSelection::releasePool();
  root.reset();
  Scheduler::instance().reset();
}

void BM_OpenListDialogReusedPool(benchmark::State& state) { openDialog(state, false); }
void BM_OpenListDialogNewPool(benchmark::State& state) { openDialog(state, true); }
void BM_OpenWordListLanguages(benchmark::State& state) {
  openDialog(state, false, WordListChoice::languageLabels(), u"Language Selection");
}
void BM_OpenWordListCategories(benchmark::State& state) {
  auto list = WordListTable::makeVocabulary("en");
  openDialog(state, false, WordListChoice::categoryLabels("en", *list), u"Word List ");
}
BENCHMARK(BM_OpenListDialogReusedPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWordListLanguages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWordListCategories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenListDialogNewPool)->Unit(benchmark::kMillisecond);

}  // namespace
