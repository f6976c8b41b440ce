// The three screen families with the boards of both themes and a stage of each family's shape,
// for tests that take screenshots of a dialog over the board, and the folder the shots go to
// (TEST_SHOTS_DIR, else a folder under the system's temporary folder).
#pragma once

#include <cstdlib>
#include <filesystem>

struct BoardFamily {
  const char* chalk;
  const char* paper;
  int height;
  int stageW, stageH;
};

inline constexpr BoardFamily kBoardFamilies[] = {
    {"ChalkboardBackground", "PaperBackground", 960, 640, 960},
    {"IpadChalkboard", "IpadPaper", 1066, 640, 1066},
    {"ChalkboardBackground_IPHONE5", "PaperBackground_IPHONE5", 1136, 1080, 1920}};

inline std::filesystem::path shotsDir() {
  const char* base = std::getenv("TEST_SHOTS_DIR");
  std::filesystem::path shots = base ? base : (std::filesystem::temp_directory_path() / "vexilune-shots");
  std::filesystem::create_directories(shots);
  return shots;
}
