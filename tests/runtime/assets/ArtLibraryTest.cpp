#include "runtime/assets/ArtLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/display/TextField.h"
#include "tests/support/TestDir.h"

class ArtLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ArtLibrary::instance().setDir(std::string(VEXILUNE_TEST_DATA) + "/art"); }
  void TearDown() override { ArtLibrary::instance().setDir(""); }
};

TEST_F(ArtLibraryTest, NamedChildrenFramesAndTextComeFromTheFile) {
  auto c = ArtLibrary::instance().make("TestSymbol");
  auto button = c->child<Clip>("button_mc");
  ASSERT_TRUE(button);
  EXPECT_DOUBLE_EQ(button->x(), 10);
  EXPECT_DOUBLE_EQ(button->y(), 20);
  EXPECT_DOUBLE_EQ(button->scaleX(), 2);
  EXPECT_TRUE(button->getChildByName("dot")) << "a named group's named descendants are its children";
  EXPECT_FALSE(c->getChildByName("path123")) << "editor-made ids are not names";
  EXPECT_TRUE(c->child<TextField>("text1")) << "a data-name is a name, however it reads";
  auto pressed = c->getChildByName("pressed_mc");
  ASSERT_TRUE(pressed);
  EXPECT_DOUBLE_EQ(pressed->alpha(), 0.5);
  EXPECT_NEAR(pressed->width(), 60, 1.5);

  auto title = c->child<TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), u"Hello");
  EXPECT_EQ(title->format().font, "DK Crayon Crumble");
  EXPECT_EQ(title->format().align, text::Align::Center);
  EXPECT_EQ(title->format().color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(title->x(), 40);
  EXPECT_DOUBLE_EQ(title->boxWidth(), 120);

  EXPECT_EQ(c->totalFrames(), 3);
  c->gotoAndStop(2);
  EXPECT_EQ(c->currentLabel(), "second");
  c->gotoAndStop(99);
  EXPECT_EQ(c->currentFrame(), 3);

  auto nested = c->child<Clip>("nested");
  ASSERT_TRUE(nested);
  EXPECT_TRUE(nested->getChildByName("inside"));
  EXPECT_DOUBLE_EQ(nested->x(), 150);
}

TEST_F(ArtLibraryTest, MissingOrUnsafeSymbolsGiveEmptyClips) {
  // has() refuses each of these names, yet make() still returns a clip, so callers can use the
  // result without a null check.
  for (const char* name : {"NoSuchSymbol", "../TestSymbol", "", "a/b"}) {
    EXPECT_FALSE(ArtLibrary::instance().has(name)) << name;
    auto c = ArtLibrary::instance().make(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->numChildren(), 0);
  }
  auto bd = ArtLibrary::instance().bitmap("TestSymbol", 0.5);
  EXPECT_EQ(bd->width(), 100);
  EXPECT_EQ(bd->height(), 50);
}

// Symbols written for one test into a folder of its own.
class ArtFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = uniqueTestDir("art");
    std::filesystem::create_directories(dir_);
    ArtLibrary::instance().setDir(dir_);
  }
  void TearDown() override {
    ArtLibrary::instance().setDir("");
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& symbol, const std::string& body) {
    std::ofstream(dir_ / (symbol + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" << body << "</svg>";
  }
  std::filesystem::path dir_;
};

TEST_F(ArtFilesTest, BrokenFilesAndSelfPlacingSymbolsGiveEmptyParts) {
  std::ofstream(dir_ / "Truncated.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="a">)";
  std::ofstream(dir_ / "NotSvg.svg") << "<html><g id=\"a\"/></html>";
  std::ofstream(dir_ / "Binary.svg") << std::string("\x89PNG\r\n\x1a\n\0\0\0", 11);
  std::filesystem::create_directories(dir_ / "Folder.svg");
  for (const char* name : {"Truncated", "NotSvg", "Binary", "Folder"}) {
    EXPECT_FALSE(ArtLibrary::instance().has(name)) << name;
    EXPECT_EQ(ArtLibrary::instance().make(name)->numChildren(), 0) << name;
    EXPECT_TRUE(ArtLibrary::instance().symbolBox(name).empty()) << name;
    EXPECT_EQ(ArtLibrary::instance().bitmap(name)->width(), 1) << name;
  }
  // A symbol that places itself through another: the inner place stays empty, nothing loops.
  write("Ping", R"(<rect id="ball" width="4" height="4"/><g id="other" data-symbol="Pong"/>)");
  write("Pong", R"(<g id="back" data-symbol="Ping"/>)");
  auto ping = ArtLibrary::instance().make("Ping");
  auto back = ping->child<Clip>("other")->child<Clip>("back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numChildren(), 0);
}

// A symbol's file is read once for as long as anything made of it is alive, and read again
// (afresh) once nothing is; a symbol drawn into a bitmap is kept.
TEST_F(ArtFilesTest, SymbolsLastAsLongAsTheirClips) {
  write("Card", R"(<rect id="face" width="10" height="10" fill="#f00"/>)");
  auto first = ArtLibrary::instance().make("Card");
  write("Card", R"(<rect id="back" width="10" height="10" fill="#00f"/>)");
  auto second = ArtLibrary::instance().make("Card");
  EXPECT_TRUE(second->getChildByName("face")) << "read once while the first card is alive";
  first.reset();
  second.reset();
  auto third = ArtLibrary::instance().make("Card");
  EXPECT_TRUE(third->getChildByName("back")) << "read again once no card was left";
  // A symbol drawn into a bitmap stays: whoever draws it draws it again when rebuilt.
  auto bd = ArtLibrary::instance().bitmap("Card");
  third.reset();
  write("Card", R"(<rect id="face" width="10" height="10" fill="#f00"/>)");
  EXPECT_TRUE(ArtLibrary::instance().make("Card")->getChildByName("back"));
  EXPECT_EQ(bd->getPixel32(5, 5), 0xFF0000FFu);
}

// A symbol read ahead on another thread is the one clips are then made of; a symbol kept for its
// bitmaps, whose parsed pictures went once drawn, draws the same bitmap again.
TEST_F(ArtFilesTest, ReadAheadSymbolsAndShedPicturesDrawAsRead) {
  ArtLibrary& lib = ArtLibrary::instance();
  write("Card", R"(<g id="face" opacity="0.5"><rect x="2" y="2" width="6" height="6" fill="#f00"/></g>)"
                R"(<rect x="-1" y="-1" width="4" height="4" fill="#00f"/>)");
  auto ahead = lib.readAhead("Card").get();
  ASSERT_TRUE(ahead);
  EXPECT_FALSE(lib.readAhead("NoSuchCard").get());
  lib.adopt("Card", ahead);
  write("Card", R"(<rect id="back" width="10" height="10"/>)");
  EXPECT_TRUE(lib.make("Card")->getChildByName("face")) << "made of the symbol read ahead";
  auto first = lib.bitmap("Card", 2);
  auto again = lib.bitmap("Card", 2);
  ASSERT_EQ(first->width(), 20);
  ASSERT_EQ(again->width(), 20);
  EXPECT_EQ(first->getPixel32(10, 10) >> 24, 0x80u) << "the face at half opacity";
  EXPECT_EQ(first->getPixel32(1, 1), 0xFF0000FFu) << "the corner square";
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(first->getPixel32(x, y), again->getPixel32(x, y)) << x << "," << y;
}

namespace {
// Records what a game class finds when it is told its art is there.
class Probe : public Clip {
 public:
  void artReady() override {
    ++ready;
    sawArt = getChildByName("inside") != nullptr;
  }
  int ready = 0;
  bool sawArt = false;
};
}  // namespace

// Every clip is made one way, whether the class comes from `data-class`, from the symbol a part
// places, or from the symbol asked for by name: the class, filled, then artReady() once.
TEST_F(ArtFilesTest, ClassesAreMadeFilledThenReadyWhateverNamesThem) {
  ArtLibrary& lib = ArtLibrary::instance();
  lib.registerClass("TestProbeClass", [] { return make<Probe>(); });
  lib.registerClass("ProbedSymbol", [] { return make<Probe>(); });
  write("ProbedSymbol", R"(<rect id="inside" width="2" height="2"/>)");
  write("PlainSymbol", R"(<rect id="inside" width="2" height="2"/>)");
  write("Holder", R"(<g id="byClassOwnArt" data-class="TestProbeClass"><rect id="inside" width="2" height="2"/></g>
      <g id="byClassOnSymbol" data-class="TestProbeClass" data-symbol="PlainSymbol"/>
      <g id="bySymbol" data-symbol="ProbedSymbol"/>)");
  auto holder = lib.make("Holder");
  std::vector<std::pair<std::string, std::shared_ptr<Probe>>> made = {
      {"byClassOwnArt", holder->child<Probe>("byClassOwnArt")},
      {"byClassOnSymbol", holder->child<Probe>("byClassOnSymbol")},
      {"bySymbol", holder->child<Probe>("bySymbol")},
      {"make", std::dynamic_pointer_cast<Probe>(lib.make("ProbedSymbol"))},
  };
  for (const auto& [how, probe] : made) {
    ASSERT_TRUE(probe) << how;
    EXPECT_EQ(probe->ready, 1) << how;
    EXPECT_TRUE(probe->sawArt) << how;
  }
  EXPECT_EQ(made[0].second->name(), "byClassOwnArt");
}
