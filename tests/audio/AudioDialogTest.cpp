// The audio dialog on a stage of its own: the stored volumes and what a damaged store gives, the
// sliders driven by pointer events on the virtual clock (live volume every frame, one flush at the
// release, the knob under the finger at any scale), showing and leaving, and screenshots over
// both boards in every screen family.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "audio/AudioDialog.h"
#include "audio/VolumeControl.h"
#include "game/BackButton.h"
#include "game/Fader.h"
#include "game/Settings.h"
#include "game/Vexilune.h"
#include "runtime/Application.h"
#include "runtime/assets/ArtLibrary.h"
#include "runtime/media/AssetPath.h"
#include "runtime/media/SilentAudioEngine.h"
#include "runtime/storage/Storage.h"
#include "runtime/storage/StorageObject.h"
#include "runtime/time/Scheduler.h"
#include "tests/support/BoardFamilies.h"
#include "tests/support/FileReplaceCounter.h"
#include "tests/support/TestDir.h"

namespace {

using storage::Value;

Value pair(double a, double b) { return Value(Value::Array{Value(a), Value(b)}); }

class AudioDialogTest : public ::testing::Test {
 protected:
  // Table tests call TearDown() and SetUp() again for each case, and the new folder keeps the
  // files of one case out of the next. The dialog's static volumes are reset only after the data
  // folder is set.
  void SetUp() override {
    Scheduler::instance().reset();
    ArtLibrary::instance().setDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets/art");
    media::setAssetDir(std::string(VEXILUNE_SOURCE_DIR) + "/assets");
    media::AudioEngine::install(std::make_unique<media::SilentAudioEngine>());
    dir = uniqueTestDir("vexilune-audio");
    storage::Storage::resetForTests();
    storage::Storage::setDataDir(dir);
    AudioDialog::resetForTests();
    Settings::chosenLanguage = "en";
    Vexilune::menuStatus = "settingsScreen";
  }
  // A hook may hold references to locals of the test body, which are gone by now, so it must not
  // be called during the steps below.
  void TearDown() override {
    AudioDialog::resetForTests();  // the music hook of a test goes first
    dialog.reset();
    app.reset();
    media::AudioEngine::install(nullptr);
    ArtLibrary::instance().setDir("");
    storage::Storage::resetForTests();
    Scheduler::instance().reset();
  }
  // The stored file as the app would find it at start.
  void storeFile(const std::string& bytes) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // dialog reads them.
    std::ofstream(dir / "soundVol4.json") << bytes;
  }
  Value storedOnDisk() {
    // Drops the loaded object first, so that the value comes from the file and a missing flush
    // shows.
    storage::Storage::resetForTests();
    return storage::StorageObject::getLocal("soundVol4")->data().get("state");
  }
  int setAsideFiles() const {
    int n = 0;
    // The folder may not exist yet, and the iterator would throw. rfind from position 0 matches
    // only at the start of a name, and each match adds 1.
    if (std::filesystem::exists(dir))
      for (const auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind("soundVol4.json.corrupt-", 0) == 0;
    return n;
  }
  // The dialog on a stage, in a holder scaled by `scale`, as the settings screen places it.
  void show(double scale = 1, int w = 640, int h = 1136) {
    app = std::make_unique<Application>(w, h);
    holder = make<Sprite>();
    holder->setScale(scale);
    app->stage().addChild(holder);
    dialog = make<AudioDialog>(controller);
    dialog->setPosition(320, 100);
    holder->addChild(dialog);
    advance(600);
  }
  void advance(double ms) { Scheduler::instance().advance(ms); }
  // One frame tick (a hair more than a frame, so every call holds at least one tick).
  void frame() { advance(Scheduler::kFrameMs + 0.001); }
  // The knob's centre on the stage.
  static Point knobCentre(const VolumeControl& s) {
    // These bounds are in stage pixels and include the holder's scale, so the point can go
    // straight into pointerDown().
    Rect b = s.knob()->getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  // Presses the knob, moves the finger by `dx` stage pixels in `frames` steps (one a frame), and
  // lets go there.
  void drag(const VolumeControl& s, double dx, int frames = 10) {
    // Every move is measured from this first centre and not from the knob's present place, so the
    // last one lands exactly on p.x + dx; a dx of 180 in 10 frames goes 18 pixels a step. The
    // frame after each move lets the slider apply it, and the one after pointerUp() lets the
    // release settle before a test reads the store.
    Point p = knobCentre(s);
    app->pointerDown(p.x, p.y);
    for (int i = 1; i <= frames; ++i) {
      app->pointerMove(p.x + dx * i / frames, p.y);
      frame();
    }
    app->pointerUp(p.x + dx, p.y);
    frame();
  }

  std::filesystem::path dir;
  // Sends newLanguage to the dialog. Declared before the dialog, so it is destroyed after it.
  Sprite controller;
  std::unique_ptr<Application> app;
  std::shared_ptr<Sprite> holder;
  std::shared_ptr<AudioDialog> dialog;
};

TEST_F(AudioDialogTest, StoredVolumesPlaceTheKnobsAndAreWrittenBack) {
  struct Case {
    const char* name;
    const char* file;  // null: no stored object (first start)
    // Volumes run from 0 to 1 and knob places from -10 to 451. The relation is not linear: 0.25
    // stands at 203.4, while a quarter of the track would be 105.25.
    double music, effects, musicKnob, effectsKnob;
    // The pair on disk once the dialog has been built; `aside` is the number of damaged files kept
    // next to it.
    Value after;
    int aside;
  };
  // A missing file gives the defaults 0 and 0.6, and numbers out of range are clamped; neither
  // counts as damage. In a damaged array what can be read is kept: with [250,"loud"] only the
  // effects fall back to 0.6, and of three elements the first two count. A map or broken JSON
  // gives both defaults.
  const std::vector<Case> cases = {
      {"first start", nullptr, 0, 0.6, -10, 337.1, pair(0, 600), 0},
      {"a stored pair", R"({"state":[250,1000]})", 0.25, 1, 203.4, 451, pair(250, 1000), 0},
      {"ends held to the range", R"({"state":[-5,99999]})", 0, 1, -10, 451, pair(0, 1000), 0},
      {"one element not a number", R"({"state":[250,"loud"]})", 0.25, 0.6, 203.4, 337.1, pair(250, 600), 1},
      {"three elements", R"({"state":[300,900,5]})", 0.3, 0.9, VolumeControl::knobXFor(0.3),
       VolumeControl::knobXFor(0.9), pair(300, 900), 1},
      {"a map", R"({"state":{"music":300,"effects":900}})", 0, 0.6, -10, 337.1, pair(0, 600), 1},
      {"not JSON", R"({"state":[250,)", 0, 0.6, -10, 337.1, pair(0, 600), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.file) storeFile(c.file);
    ::testing::internal::CaptureStderr();
    // Building the dialog is what reads the store, places the knobs and writes the mended pair; it
    // needs no stage. Stderr is captured around it because damage is reported there with the
    // file's name.
    AudioDialog d(controller);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NEAR(AudioDialog::getMusicVolume(), c.music, 1e-9);
    EXPECT_NEAR(AudioDialog::getSoundVolume(), c.effects, 1e-9);
    EXPECT_NEAR(d.musicSlider()->knob()->x(), c.musicKnob, 0.05);
    EXPECT_NEAR(d.soundSlider()->knob()->x(), c.effectsKnob, 0.05);
    EXPECT_EQ(storedOnDisk(), c.after);
    EXPECT_EQ(setAsideFiles(), c.aside) << told;
    if (c.aside) {
      EXPECT_NE(told.find("soundVol4.json"), std::string::npos) << told;
    }
  }
}

TEST_F(AudioDialogTest, SetAsideBytesAreKeptAsTheyWere) {
  const std::string bytes = R"({"state":[250,"loud"]})";
  storeFile(bytes);
  ::testing::internal::CaptureStderr();
  AudioDialog d(controller);
  ::testing::internal::GetCapturedStderr();
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("soundVol4.json.corrupt-", 0) != 0) continue;
    std::ifstream in(e.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  }
}

TEST_F(AudioDialogTest, DragFollowsEveryFrameAndFlushesOnceAtTheRelease) {
  show();
  // 0.25 puts the knob at 203.4, so 30 steps of 8 pixels end at 443.4, short of the stop at 451,
  // and the knob can move in every frame. Set before the counter and the hook exist, so neither
  // takes this change for part of the drag.
  AudioDialog::setMusicVolume(0.25);
  FileReplaceCounter flushes(dir, "soundVol4.json");
  ASSERT_TRUE(flushes.watching());
  std::vector<double> heard;
  AudioDialog::setMusicVolumeHook([&](double v) { heard.push_back(v); });
  auto& slider = *dialog->musicSlider();
  // The object in memory changes with each frame while the file waits for the release, so the two
  // are watched separately.
  auto so = storage::StorageObject::getLocal("soundVol4");
  Point p = knobCentre(slider);
  app->pointerDown(p.x, p.y);
  const double startKnob = slider.knob()->x();
  double lastKnob = startKnob;
  for (int i = 1; i <= 30; ++i) {
    app->pointerMove(p.x + 8 * i, p.y);
    frame();
    ASSERT_FALSE(heard.empty());
    EXPECT_GT(slider.knob()->x(), lastKnob) << "the knob follows at frame " << i;
    lastKnob = slider.knob()->x();
    EXPECT_DOUBLE_EQ(heard.back(), AudioDialog::getMusicVolume());
    // Adding 0.5 before floor rounds to the nearest thousandth: 0.2506 gives 251.1 and is stored
    // as 251.
    EXPECT_EQ(so->data().get("state").at(0).asNumber(), std::floor(AudioDialog::getMusicVolume() * 1000 + 0.5))
        << "the object holds the rounded volume of the frame";
    EXPECT_EQ(flushes.count(), 0) << "no flush while the knob is held, frame " << i;
  }
  // Held still, the frames go on applying the volume, and still nothing is flushed.
  std::size_t before = heard.size();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GE(heard.size(), before + 10);
  EXPECT_EQ(flushes.count(), 0);
  app->pointerUp(p.x + 240, p.y);
  frame();
  EXPECT_EQ(flushes.count(), 1) << "one flush at the release";
  const double v = AudioDialog::getMusicVolume();
  EXPECT_NEAR(v, VolumeControl::volumeAt(startKnob + 240), 1e-9);
  EXPECT_EQ(storedOnDisk(), pair(std::floor(v * 1000 + 0.5), 600));
  // Frames after the release write nothing more; a tap that moves nothing flushes nothing.
  advance(500);
  // The knob has moved by 240, so its centre has to be read again for the tap.
  p = knobCentre(slider);
  app->pointerDown(p.x, p.y);
  frame();
  app->pointerUp(p.x, p.y);
  frame();
  EXPECT_EQ(flushes.count(), 1);
}

TEST_F(AudioDialogTest, TheZeroBandAndTheEndsOfTheTrack) {
  struct Case {
    const char* name;
    double from, toKnob;  // volume at the press, knob place the finger goes to
    double volume, knob;
  };
  // A knob let go at 1.5 snaps to -10 and volume 0, while at 3 it stays put with a small volume,
  // so the edge of the silent band lies between the two. Places off the track are held to its
  // ends.
  const std::vector<Case> cases = {
      {"into the band near the left end", 0.25, 1.5, 0, -10},
      {"to the left end", 0.25, -10, 0, -10},
      {"past the left end", 0.25, -200, 0, -10},
      {"just right of the band", 0.25, 3, VolumeControl::volumeAt(3), 3},
      {"past the right end", 0.25, 900, 1, 451},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    show();
    AudioDialog::setMusicVolume(c.from);
    auto& slider = *dialog->musicSlider();
    // drag() takes a distance, so the knob's present place is subtracted: from 203.4 to 1.5 is
    // -201.9. No conversion is needed because at scale 1 stage pixels equal knob units.
    drag(slider, c.toKnob - slider.knob()->x());
    EXPECT_DOUBLE_EQ(AudioDialog::getMusicVolume(), c.volume);
    EXPECT_NEAR(slider.knob()->x(), c.knob, 1e-6);
    EXPECT_EQ(storedOnDisk().at(0).asNumber(), std::floor(c.volume * 1000 + 0.5));
  }
}

TEST_F(AudioDialogTest, TheKnobStaysUnderTheFingerAtEveryScale) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    TearDown();
    SetUp();
    show(scale, static_cast<int>(640 * scale), static_cast<int>(1136 * scale));
    auto& slider = *dialog->soundSlider();
    Point p = knobCentre(slider);
    app->pointerDown(p.x, p.y);
    // These offsets keep the knob on the track: from 337.1 at volume 0.6 it goes no lower than
    // 187.1 and no higher than 427.1, so no stop gets in the way.
    for (double dx : {-60.0, -150.0, 40.0, 90.0}) {
      // Stage pixels are design pixels times the scale, so 90 becomes 135 at 1.5. The finger is
      // also 30 pixels lower than at the press, which must not disturb the knob's horizontal
      // place.
      app->pointerMove(p.x + dx * scale, p.y + 30);
      frame();
      Point k = knobCentre(slider);
      EXPECT_NEAR(k.x, p.x + dx * scale, 0.01) << "finger moved " << dx << " design px";
    }
    app->pointerUp(p.x + 90 * scale, p.y);
    frame();
    EXPECT_NEAR(AudioDialog::getSoundVolume(), VolumeControl::volumeAt(VolumeControl::knobXFor(0.6) + 90), 1e-9);
  }
}

TEST_F(AudioDialogTest, FadesInAndLeavesOnceOnTheCloseButton) {
  show();
  EXPECT_EQ(Vexilune::menuStatus, "audioScreen");
  EXPECT_DOUBLE_EQ(dialog->alpha(), 1);
  EXPECT_EQ(app->stage().focus(), dialog);
  int done = 0;
  auto heard = dialog->subscribe("done", [&](Event&) { ++done; });
  // With taps at 0 and 200 ms the dialog is still there at 400 and gone by 800, which is 600 ms
  // after the second tap. Both taps together give a single done event.
  dialog->backButton()->dispatch("interaction");
  advance(200);
  dialog->backButton()->dispatch("interaction");
  advance(200);
  EXPECT_TRUE(dialog->parent()) << "the second tap started the fade again";
  advance(400);
  EXPECT_FALSE(dialog->parent());
  EXPECT_EQ(done, 1);
  // Shown again, it fades in from where it was left.
  holder->addChild(dialog);
  advance(250);
  EXPECT_NEAR(dialog->alpha(), 0.5, 0.05);
}

TEST_F(AudioDialogTest, ALanguageChangeIsDrawnWhileTheDialogIsClosed) {
  double unshownHeight = 0;
  {
    AudioDialog unshown(controller);
    const auto& bitmap = std::dynamic_pointer_cast<Bitmap>(unshown.getChildAt(0));
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(bitmap->bitmapData()) << "the window waits for the first showing";
    unshownHeight = unshown.height2();
  }
  show();
  const double drawnHeight = dialog->height2();
  // Off the stage, but kept alive by the fixture's pointer, so it still hears the controller.
  holder->removeChild(dialog);
  AudioDialog& d = *dialog;
  auto pixels = [&] {
    // Looked up at each call, since a redraw may give the bitmap new data. Every third pixel in
    // both directions is sampled.
    const auto& data = d.getChildAt(0) ? std::dynamic_pointer_cast<Bitmap>(d.getChildAt(0))->bitmapData() : nullptr;
    std::vector<std::uint32_t> out;
    if (!data) return out;
    for (int y = 0; y < data->height(); y += 3)
      for (int x = 0; x < data->width(); x += 3) out.push_back(data->getPixel32(x, y));
    return out;
  };
  const auto english = pixels();
  // An empty sample here would make the comparison after the language change meaningless.
  ASSERT_FALSE(english.empty());
  EXPECT_GT(drawnHeight, 400);
  EXPECT_DOUBLE_EQ(unshownHeight, drawnHeight) << "the settings centre it with its height before it is drawn";
  Settings::chosenLanguage = "de";
  controller.dispatch("newLanguage");
  EXPECT_NE(pixels(), english);
  EXPECT_EQ(AudioDialog::texts("de").sound, std::u16string(u"Soundeffekte"));
  // An unknown language falls back to the English texts.
  EXPECT_EQ(AudioDialog::texts("xx").audio, std::u16string(u"Music"));
}

// The dialog over each board, in each screen family, as the settings screen will show it: the
// board, a black cover at 0.8 and the dialog centred with its height, the music knob dragged up.
TEST_F(AudioDialogTest, ScreenshotsOverBothBoards) {
  const std::filesystem::path shots = shotsDir();
  for (const BoardFamily& f : kBoardFamilies) {
    for (bool paper : {false, true}) {
      SCOPED_TRACE(f.height);
      TearDown();
      SetUp();
      Settings::chosenLanguage = paper ? "fr" : "en";
      app = std::make_unique<Application>(f.stageW, f.stageH);
      holder = make<Sprite>();
      // The design is 640 wide and f.height high, and each axis gets its own scale. The division
      // must be in floating point, as whole numbers would drop the fraction.
      holder->setScaleX(f.stageW / 640.0);
      holder->setScaleY(f.stageH / double(f.height));
      app->stage().addChild(holder);
      // Children are drawn in the order they are added: the board, the cover, then the dialog on
      // top.
      holder->addChild(ArtLibrary::instance().make(paper ? f.paper : f.chalk));
      auto fader = make<Fader>(640, f.height);
      holder->addChild(fader);
      fader->showAt(0.8);
      dialog = make<AudioDialog>(controller);
      dialog->setPosition(320, (f.height - dialog->height2()) / 2);
      holder->addChild(dialog);
      advance(600);
      // From the default volume 0 the knob goes 180 design pixels, from -10 to 170; drag() wants
      // them in stage pixels.
      drag(*dialog->musicSlider(), 180 * f.stageW / 640.0);
      const std::string name =
          std::string("audio-dialog-") + (paper ? "paper-" : "chalk-") + std::to_string(f.height) + ".png";
      EXPECT_TRUE(app->writePng((shots / name).string()));
    }
  }
}

}  // namespace
