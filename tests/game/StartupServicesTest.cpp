// The device-information bridge, the country holder, the sound effects and the check mark.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestDir.h"

#include "ads/SmaatoProvider.h"
#include "audio/AudioDialog.h"
#include "audio/SoundObject.h"
#include "common/ui/radiobutton/EasyButton.h"
#include "nativeExtensions/myAD/MyAD.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/device/Services.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/media/SoundChannel.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/FakeExtensionHost.h"

namespace {

// MyAD keeps its context in a static member that would outlive a test, so it is dropped both
// before and after each one. The host that a test hands to Services goes as well, or the next
// bridge would find it.
class MyADTest : public ::testing::Test {
 protected:
  void SetUp() override { MyAD::extContext.reset(); }
  void TearDown() override {
    MyAD::extContext.reset();
    device::Services::reset();
  }
};

TEST_F(MyADTest, WithoutTheExtensionEveryGetterSaysNone) {
  device::setExtensionsEnabled(false);
  MyAD bridge;
  EXPECT_FALSE(MyAD::extContext);
  // The getters are static and need no bridge object, only the shared context. Without one, each
  // answers with the text "none", not with an empty text.
  for (const Text& v : {MyAD::languageCode(), MyAD::countryCode(), MyAD::ip(), MyAD::uuid(), MyAD::userAgent()})
    EXPECT_EQ(v, u"none");
}

TEST_F(MyADTest, EachReadAsksAgainOneContextOnlyAndNonTextReadsEmpty) {
  auto host = std::make_shared<device::FakeExtensionHost>();
  // The fake host answers the country with a text and the language with the number 42, which is
  // the non-text case checked at the end.
  host->add(MyAD::kExtensionId, MyAD::kContextType,
            std::map<std::string, device::ExtensionValue>{{"getCountryCode", device::ExtensionValue(Text(u"IT"))},
                                                          {"getLanguageCode", device::ExtensionValue(42.0)}});
  device::Services::setExtensions(host);
  MyAD first;
  auto context = MyAD::extContext;
  ASSERT_TRUE(context);
  MyAD second;
  EXPECT_EQ(MyAD::extContext, context) << "a second bridge opens no second context";
  EXPECT_EQ(host->contextsCreated(), 1);
  EXPECT_EQ(MyAD::countryCode(), u"IT");
  EXPECT_EQ(MyAD::countryCode(), u"IT");
  // Two reads make two calls to the host, so the getter keeps no copy of the answer.
  EXPECT_EQ(host->calls("getCountryCode"), 2);
  EXPECT_EQ(MyAD::languageCode(), u"") << "an answer that is not a text never reaches the game as a missing value";
}

// The starting value has three letters, "non", unlike the "none" that the bridge getters give
// without a context.
TEST(SmaatoProviderTest, HoldsNonUntilStartUpCopiesTheCode) { EXPECT_EQ(SmaatoProvider::countryCode, u"non"); }

class SoundObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::instance().reset();
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    auto e = std::make_unique<media::SilentAudioEngine>();
    // The raw pointer is taken before the move, because install() then owns the engine. It is good
    // only until TearDown installs nullptr.
    engine = e.get();
    media::AudioEngine::install(std::move(e));
    dir = uniqueTestDir("vexilune-effects");
    std::filesystem::remove_all(dir);
    storage::Storage::setDataDir(dir);
    // The reset comes after the data directory is emptied and set, so the volumes are next read
    // from an empty store and start at their defaults.
    AudioDialog::resetForTests();
    // Sounds end only when the engine is polled. The hook ties that to the scheduler's clock, so
    // advance() is what lets an effect finish.
    poll = Scheduler::instance().addTickHook([](double now) { media::AudioEngine::current().poll(now); });
  }
  void TearDown() override {
    media::AudioEngine::install(nullptr);
    Scheduler::instance().reset();
  }
  media::SilentAudioEngine* engine = nullptr;
  std::filesystem::path dir;
  Scheduler::Hook poll;
};

TEST_F(SoundObjectTest, PlayingAgainRestartsAndTheVolumeIsTakenAtTheStart) {
  SoundObject click("sound/click.mp3");
  int finished = 0;
  click.on("soundFinished", [&](Event&) { ++finished; });
  EXPECT_DOUBLE_EQ(AudioDialog::getSoundVolume(), 0.6);
  click.playSound();
  // The first channel is held here so that it can still be asked after the second play has
  // replaced it.
  auto firstChannel = engine->log().at(0).channel;
  AudioDialog::setSoundVolume(0.25);
  EXPECT_DOUBLE_EQ(firstChannel->volume(), 0.6) << "a playing effect keeps its volume";
  click.playSound();
  EXPECT_FALSE(firstChannel->playing()) << "an effect never overlaps itself";
  EXPECT_DOUBLE_EQ(engine->log().at(1).volume, 0.25);
  Scheduler::instance().advance(500);
  // Two plays give one finish: the effect cut off by the restart reports nothing, and only the
  // second runs to its end.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(click.playing());
  // The volume is stored as [music × 1000, effects × 1000].
  auto so = storage::StorageObject::getLocal("soundVol4");
  // Index 1 is the effects volume: 0.25 × 1000 = 250.
  EXPECT_EQ(so->data().get("state").at(1).asNumber(), 250);
}

TEST_F(SoundObjectTest, EmptyPathsAndMissingFilesPlayNothingQuietly) {
  // The word "undefined" counts as an empty path too. No time is advanced here, so the event must
  // come from within playSound() itself.
  for (const char* url : {"", "undefined"}) {
    SoundObject s(url);
    int finished = 0;
    s.on("soundFinished", [&](Event&) { ++finished; });
    s.playSound();
    EXPECT_EQ(finished, 1) << "an empty path finishes at once";
  }
  SoundObject missing("sound/no-such-file.mp3");
  missing.playSound();
  missing.stopSound();
  SoundObject never("sound/click.mp3");
  // Stopping an effect that was never started must be harmless, and like the cases above it leaves
  // the engine's log empty.
  never.stopSound();
  EXPECT_TRUE(engine->log().empty());
}

TEST_F(SoundObjectTest, StoredVolumesAreReadBackAndBadOnesFallBack) {
  auto so = storage::StorageObject::getLocal("soundVol4");
  so->data()["state"] = storage::Value(storage::Value::Array{storage::Value(300), storage::Value(900)});
  // The state is changed in memory without a flush. AudioDialog holds the volumes it has read, so
  // each change needs this reset before the getters show it.
  AudioDialog::resetForTests();
  EXPECT_DOUBLE_EQ(AudioDialog::getMusicVolume(), 0.3);
  EXPECT_DOUBLE_EQ(AudioDialog::getSoundVolume(), 0.9);
  so->data()["state"] = storage::Value("loud");
  AudioDialog::resetForTests();
  EXPECT_DOUBLE_EQ(AudioDialog::getSoundVolume(), 0.6);
  // Out-of-range numbers are clamped, not replaced by the defaults: -5 / 1000 becomes 0 and 99999
  // / 1000 becomes 1.
  so->data()["state"] = storage::Value(storage::Value::Array{storage::Value(-5), storage::Value(99999)});
  AudioDialog::resetForTests();
  EXPECT_DOUBLE_EQ(AudioDialog::getMusicVolume(), 0);
  EXPECT_DOUBLE_EQ(AudioDialog::getSoundVolume(), 1);
}

TEST_F(SoundObjectTest, StoredVolumesOfTheWrongShapeAreSetAsideWithALine) {
  // SetUp removed the directory, so it has to exist again before the file can be written.
  std::filesystem::create_directories(dir);
  const std::string bytes = R"({"state":{"music":300,"effects":900}})";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // first getter reads the volumes.
  std::ofstream(dir / "soundVol4.json") << bytes;
  ::testing::internal::CaptureStderr();
  EXPECT_DOUBLE_EQ(AudioDialog::getSoundVolume(), 0.6);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("soundVol4.json does not hold a pair of volumes; kept as soundVol4.json.corrupt-"),
            std::string::npos)
      << told;
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // rfind() from position 0 is a starts-with test; the ending after the prefix is left open.
    if (e.path().filename().string().rfind("soundVol4.json.corrupt-", 0) != 0) continue;
    ++aside;
    std::ifstream in(e.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  }
  EXPECT_EQ(aside, 1);
  EXPECT_TRUE(AudioDialog::setMusicVolume(0.5));
  // Dropping the storage held in memory makes the next line read from disk. Setting the music
  // alone wrote the whole pair, with the effects at their default: 500 and 600.
  storage::Storage::resetForTests();
  EXPECT_EQ(storage::StorageObject::getLocal("soundVol4")->data().get("state"),
            storage::Value(storage::Value::Array{storage::Value(500), storage::Value(600)}));
}

TEST(EasyButtonTest, IsOnReadsTrueUntilSetAndShowsTheMark) {
  ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
  EasyButton mark;
  EXPECT_TRUE(mark.isOn());
  mark.setIsOn(false);
  EXPECT_FALSE(mark.isOn());
  // The mark is checked only if the art supplies a child of this name.
  if (auto m = mark.getChildByName("selected_mc")) {
    EXPECT_FALSE(m->visible());
  }
  // The library is one shared instance, so the directory set above must not stay for later tests.
  ArtLibrary::instance().setDir("");
}

}  // namespace
