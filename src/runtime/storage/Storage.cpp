/*
 * Turns object names into JSON files in one folder and keeps a process-wide table of the objects
 * opened so far. A look-up that misses the table resolves and makes the folder, escapes the name
 * into a file name and builds the object, whose constructor reads the file. Later look-ups share
 * that object, unflushed changes included, until the table is emptied. The shared state has no
 * lock, so calls must not overlap between threads.
 */
#include "runtime/storage/Storage.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "runtime/storage/StorageObject.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".json";
// Longest escaped name kept whole: with ".json" and the suffixes of temporary and set-aside files
// the file name stays well under the 255 bytes file systems allow.
constexpr size_t kMaxStem = 200;
// A cut stem has at most 180 + 1 + 16 = 197 bytes, so it stays within kMaxStem.
constexpr size_t kCutStem = 180;

struct State {
  fs::path chosen;  // from setDataDir; empty for the default
  fs::path dir;     // resolved folder
  bool resolved = false;
  bool made = false;
  std::map<std::string, std::shared_ptr<StorageObject>> objects;
  std::set<std::string> reported;  // lines `reportOnce` printed
};

State& state() {
  static State s;
  return s;
}

bool usable(const char* value) { return value && value[0] == '/'; }

fs::path defaultDir() {
  // Relative XDG and HOME values are ignored, as the XDG rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); usable(xdg)) return fs::path(xdg) / "vexilune";
  fs::path home;
  if (const char* h = std::getenv("HOME"); usable(h)) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && usable(pw->pw_dir)) {
    home = pw->pw_dir;
  } else {
    std::error_code ec;
    return fs::temp_directory_path(ec) / ("vexilune-" + std::to_string(getuid()));
  }
  return home / ".local" / "share" / "vexilune";
}

// Files already on disk depend on this set. The dot is outside it, so ".." becomes "%2E%2E.json"
// and stays in the folder.
bool allowed(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Lower-case digits are refused because `fileName` writes upper case only; "%2f" would otherwise
// be a second spelling of "%2F".
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The result is part of the file names of long objects, so another hash would no longer find their
// files.
std::uint64_t fnv1a(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

void Storage::setDataDir(std::filesystem::path dir) {
  State& s = state();
  s.chosen = std::move(dir);
  s.resolved = false;
  s.made = false;
  s.objects.clear();
  s.reported.clear();
}

const std::filesystem::path& Storage::dataDir() {
  State& s = state();
  if (!s.resolved) {
    s.dir = s.chosen.empty() ? defaultDir() : s.chosen;
    s.resolved = true;
  }
  // A failed attempt leaves `made` false, so the next call tries again.
  if (!s.made) s.made = makeFolder(s.dir);
  return s.dir;
}

void Storage::excludeFromBackup() {}

// The folder and the reported lines stay. A caller still holding an old object then shares its
// file with the new one, and the last flush wins.
void Storage::resetForTests() { state().objects.clear(); }

std::shared_ptr<StorageObject> Storage::object(const std::string& name) {
  State& s = state();
  auto it = s.objects.find(name);
  if (it != s.objects.end()) return it->second;
  std::shared_ptr<StorageObject> obj(new StorageObject(name, dataDir() / fileName(name)));
  s.objects.emplace(name, obj);
  return obj;
}

std::string Storage::fileName(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string stem;
  std::string cut;  // the stem up to the last whole escape before kCutStem bytes
  for (unsigned char c : name) {
    if (allowed(c)) {
      stem.push_back(static_cast<char>(c));
    } else {
      stem.push_back('%');
      stem.push_back(kHex[c >> 4]);
      stem.push_back(kHex[c & 0xF]);
    }
    // Escapes add three bytes at once: from 179 bytes the stem jumps to 182, and `cut` stays at
    // 179.
    if (stem.size() <= kCutStem) cut = stem;
  }
  // A lone "%" cannot come from escaping, which always adds two digits.
  if (stem.empty()) stem = "%";
  if (stem.size() > kMaxStem) {
    // '~' never appears in an escaped name, so a cut name cannot collide with a whole one.
    std::uint64_t h = fnv1a(name);
    stem = cut + "~";
    for (int shift = 60; shift >= 0; shift -= 4) stem.push_back(kHex[(h >> shift) & 0xF]);
  }
  return stem + std::string(kSuffix);
}

std::optional<std::string> Storage::objectName(std::string_view fileName) {
  if (fileName.size() < kSuffix.size() || fileName.substr(fileName.size() - kSuffix.size()) != kSuffix) {
    return std::nullopt;
  }
  std::string_view stem = fileName.substr(0, fileName.size() - kSuffix.size());
  if (stem == "%") return std::string();
  if (stem.empty() || stem.size() > kMaxStem) return std::nullopt;
  std::string name;
  for (size_t i = 0; i < stem.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(stem[i]);
    if (allowed(c)) {
      name.push_back(static_cast<char>(c));
      continue;
    }
    // Refuses an escape without two digits, such as "%4", and also the "~" of cut names, whose
    // hash cannot be turned back.
    if (c != '%' || i + 2 >= stem.size()) return std::nullopt;
    int hi = hexValue(stem[i + 1]), lo = hexValue(stem[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    unsigned char decoded = static_cast<unsigned char>(hi << 4 | lo);
    if (allowed(decoded)) return std::nullopt;  // `fileName` never escapes these
    name.push_back(static_cast<char>(decoded));
    i += 2;
  }
  return name;
}

bool Storage::makeFolder(const std::filesystem::path& folder, std::string* why) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::path dir = folder.has_filename() ? folder : folder.parent_path();  // "a/b/" is "a/b"
  // An error here is not checked, since the `mkdir` below then fails and gives the reason.
  if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
  if (mkdir(dir.c_str(), 0700) == 0) return true;
  // Saved at once, because the calls that follow may change errno.
  int err = errno;
  // Another process may have made the folder since the first check.
  if (err == EEXIST && fs::is_directory(dir, ec)) return true;
  if (why) {
    *why = err == EEXIST    ? "it is a file, not a folder"
           : err == ENOTDIR ? "a folder on its path is a file"
                            : std::strerror(err);
  }
  return false;
}

void Storage::reportOnce(const std::string& line) {
  if (state().reported.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace storage
