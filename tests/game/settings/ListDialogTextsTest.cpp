// The texts the settings give their list dialogs: every dialog title fits beside the back button,
// and the fonts cover every label of the word-list choice.
#include <gtest/gtest.h>

#include "game/BackButton.h"
#include "game/Settings.h"
#include "game/SettingsTexts.h"
#include "game/settings/GeneralSelection.h"
#include "game/settings/WordListChoice.h"
#include "game/words/WordListTable.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/display/TextField.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/text/FontRoles.h"
#include "runtime/time/Scheduler.h"

namespace {

class ListDialogTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    media::AudioEngine::install(std::make_unique<media::SilentAudioEngine>());
  }
  void TearDown() override {
    GeneralSelection::releasePool();
    media::AudioEngine::install(nullptr);
    ArtLibrary::instance().setDir("");
    Scheduler::instance().reset();
  }
};

// Every title the settings give a dialog, in every interface language, and the longest top-category
// name (the subcategory dialog's title) stay clear of the back button: a long one shrinks, one
// too long even then wraps, and neither reaches down into the list.
TEST_F(ListDialogTexts, TitlesFitBesideTheBackButton) {
  std::vector<Text> titles = {u"Difficulty Level Selection and then some more words to wrap"};
  for (const char* code : Settings::kInterfaceLanguages) {
    const SettingsTexts& t = SettingsTexts::forLanguage(code);
    for (const char16_t* title : {t.levelDialog, t.languageDialog, t.themeDialog, t.categoryDialog, t.playersDialog})
      titles.emplace_back(title);
  }
  Text longest;
  for (const auto& language : WordListTable::languages()) {
    auto list = WordListTable::makeVocabulary(language.code);
    for (const Text& top : list->topCategories())
      if (top.size() > longest.size()) longest = top;
  }
  titles.push_back(longest);
  for (const Text& title : titles) {
    SCOPED_TRACE(text::toUtf8(title));
    auto d = make<GeneralSelection>(SelectionHost{960, {}}, "langSelection", std::vector<Text>{u"Easy", u"Hard"}, 0,
                                    title, false, nullptr, Text(u"Okay"), Text(u"<"), Text(u">"), true);
    auto f = d->titleField();
    ASSERT_TRUE(f);
    EXPECT_LE(f->textWidth(), f->boxWidth() + 0.5);
    const Rect back = d->backButton()->getBounds(d.get());
    EXPECT_LE(f->x() + f->boxWidth(), back.x) << "clear of the back button";
    EXPECT_LE(f->y() + f->textHeight(), d->listTop()) << "above the list";
    EXPECT_GE(f->format().size, 44 * 0.6 - 1e-9);
    d->dispose();
  }
}

// The row face and the title face (the subcategory dialog's title is a top-category name) cover
// every label the word-list choice shows: the language names and every top-category name of the
// fourteen lists, as the category dialog labels them.
TEST_F(ListDialogTexts, TheFacesCoverTheWordListLanguageAndCategoryNames) {
  const text::FontRoles& roles = text::FontRoles::shared();
  for (const Text& name : WordListChoice::languageLabels())
    for (char16_t c : name) EXPECT_TRUE(roles.covers("DK Crayon Crumble", c)) << static_cast<int>(c);
  for (const auto& language : WordListTable::languages()) {
    auto list = WordListTable::makeVocabulary(language.code);
    ASSERT_TRUE(list) << language.code;
    for (const Text& name : WordListChoice::categoryLabels(std::string(language.code), *list))
      for (char16_t c : name)
        EXPECT_TRUE(roles.covers("DK Crayon Crumble", c))
            << language.code << " " << text::toUtf8(name) << " U+" << std::hex << static_cast<int>(c);
  }
}

}  // namespace
