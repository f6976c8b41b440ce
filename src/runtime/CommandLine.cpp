/*
 * Checks arguments in two stages: the loop in parse reads one option at a time and tests the form
 * of its value, then the tests after the loop judge the combination. The first failure ends the
 * parse with its message. The file system is touched only in the second stage, and only for a
 * headless run.
 */
#include "runtime/CommandLine.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A whole number written in decimal digits only, that fits in `T`.
template <typename T>
std::optional<T> wholeNumber(std::string_view s) {
  T value{};
  if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;  // no sign, no space
  // from_chars stops at the first non-digit and reports overflow through ec, so both are tested:
  // "12a" leaves end at the "a", and 99999999999 overflows a 32-bit int.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool parseSize(std::string_view s, int& w, int& h) {
  // The first "x" splits the sides, so in "800x600x2" the second part is "600x2", which
  // wholeNumber refuses.
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view part) {
    std::optional<int> v = wholeNumber<int>(part);
    return v && *v >= 1 && *v <= CommandLine::kMaxSide ? *v : 0;
  };
  w = side(s.substr(0, x));
  h = side(s.substr(x + 1));
  return w > 0 && h > 0;
}

std::string readableFile(const fs::path& file) {
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return "there is no such file";
  if (fs::is_directory(st)) return "it is a folder";
  if (!std::ifstream(file)) return "it cannot be read";
  return "";
}

std::string writableFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) fs::create_directories(dir, ec);
  if (ec) return "it cannot be made (" + ec.message() + ")";
  if (!fs::is_directory(dir, ec)) return "it is not a folder";
  // Making a file in a folder takes both write and search permission.
  if (access(dir.c_str(), W_OK | X_OK) != 0) return "it cannot be written";
  return "";
}

}  // namespace

const char* CommandLine::usage() {
  return "usage: vexilune [--size WxH] [--data-dir DIR] [--no-device-extension] [--seed N]\n"
         "       vexilune --headless [--size WxH] --script FILE [--shots DIR] [--data-dir DIR]\n"
         "                [--no-device-extension] [--seed N]\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  bool scriptGiven = false, shotsGiven = false;
  auto fail = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      c.headless = true;
      continue;
    }
    if (a == "--no-device-extension") {
      c.deviceExtension = false;
      continue;
    }
    if (a == "--help" || a == "-h") {
      c.help = true;
      continue;
    }
    if (a != "--size" && a != "--seed" && a != "--data-dir" && a != "--script" && a != "--shots")
      return fail("unknown option \"" + a + "\"");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The next argument is the value whatever it looks like, and the extra step of i keeps it from
    // being read as an option.
    const std::string& v = args[++i];
    if (a == "--size") {
      if (!parseSize(v, c.width, c.height))
        return fail("--size takes WIDTHxHEIGHT, two whole numbers from 1 to " + std::to_string(kMaxSide) + ", not \"" +
                    v + "\"");
    } else if (a == "--seed") {
      c.seed = wholeNumber<std::uint64_t>(v);
      if (!c.seed) return fail("--seed takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"");
    } else if (v.empty()) {
      return fail(a + " needs a non-empty path");
    } else if (a == "--data-dir") {
      c.dataDir = v;
    } else if (a == "--script") {
      c.script = v;
      scriptGiven = true;
    } else {
      c.shots = v;
      // The path alone can't tell whether the option was given, as shots starts out as "."; the
      // flag does.
      shotsGiven = true;
    }
  }
  // Help skips the combination checks, yet a malformed option anywhere in the list has already
  // failed by here.
  if (c.help) return c;
  if (!c.headless) {
    if (scriptGiven || shotsGiven) return fail(std::string(scriptGiven ? "--script" : "--shots") + " needs --headless");
    return c;
  }
  if (!scriptGiven) return fail("--headless needs --script FILE");
  if (std::string why = readableFile(c.script); !why.empty()) return fail("--script " + c.script.string() + ": " + why);
  // Checked last because it may create the folder: a bad script leaves none behind. The default
  // "." is checked too.
  if (std::string why = writableFolder(c.shots); !why.empty()) return fail("--shots " + c.shots.string() + ": " + why);
  return c;
}
