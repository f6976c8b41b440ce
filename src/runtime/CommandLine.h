// CommandLine: the program's options, read and checked in one place before anything starts, so
// that a wrong one is named with what is wrong with it and the program ends with status 2 instead
// of running with a misread value.
//
//   vexilune [--size WxH] [--data-dir DIR] [--no-device-extension] [--seed N]
//   vexilune --headless [--size WxH] --script FILE [--shots DIR] [--data-dir DIR] [--no-device-extension]
//            [--seed N]
//
// --size is two whole numbers from 1 to `kMaxSide` joined by "x" and nothing else; --seed a whole
// number that fits in 64 bits; --data-dir a non-empty path; --script a file that can be read;
// --shots a folder that can be written (made when missing; "." by default). --script and --shots
// belong to --headless. An option given twice takes its last value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
 public:
  static constexpr int kMaxSide = 16384;

  bool headless = false;
  bool help = false;
  int width = 0, height = 0;  // 0 when --size is not given
  std::filesystem::path script;
  std::filesystem::path shots = ".";
  std::filesystem::path dataDir;  // empty for the default folder
  bool deviceExtension = true;
  std::optional<std::uint64_t> seed;

  // The options after the program's name; nullopt on a wrong one, with one line in `error` saying
  // what is wrong ("--size takes WIDTHxHEIGHT, ...").
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};
