/*
 * Reads an id from a file, or makes one and tries to store it. loadOrCreate trims and checks the
 * text, and only when that fails does it generate an id, move a bad file aside and write the new
 * one. A failed move or write is reported on stderr, and the caller still gets a valid id.
 */
#include "runtime/device/DeviceId.h"

#include <array>
#include <cstdio>
#include <random>

#include "runtime/storage/Storage.h"
#include "runtime/storage/StoredFile.h"

namespace device {
namespace {

using storage::StoredFile;

constexpr std::size_t kMaxIdFileBytes = 1024;

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// writeIdFile ends the id with a newline, and isValid accepts exactly 36 characters, so the ends
// are stripped before the check.
std::string trim(std::string s) {
  auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && space(s[start])) ++start;
  return s.substr(start);
}

// Moves a bad id file out of the way under a name no earlier one has, so nothing is lost. False
// when it is still in the way.
bool keepAside(const std::filesystem::path& file, const char* reason) {
  // Set by moveAside. Without a target name it tells a file that is no longer there, which leaves
  // the place free, from one that could not be moved.
  bool gone;
  if (auto target = StoredFile::moveAside(file, gone)) {
    std::fprintf(stderr, "device: %s %s; kept as %s\n", file.c_str(), reason, target->filename().c_str());
  } else if (!gone) {
    std::fprintf(stderr, "device: %s %s and cannot be moved aside; it is left untouched\n", file.c_str(), reason);
    return false;
  }
  return true;
}

// Writes `id` the way stored objects are written, so a crash leaves the old state or the new one.
void writeIdFile(const std::filesystem::path& file, const std::string& id) {
  const std::filesystem::path dir = file.parent_path();
  std::string why;
  // The file is replaced only once its folder exists; an empty reason counts as success.
  if (storage::Storage::makeFolder(dir, &why)) why = StoredFile::replace(file, id + "\n").reason;
  if (!why.empty())
    std::fprintf(stderr, "device: cannot save the device id in %s: %s; it lasts for this run only\n", dir.c_str(),
                 why.c_str());
}

}  // namespace

std::string DeviceId::generate() {
  std::random_device source;
  std::array<unsigned char, 16> b{};
  for (std::size_t i = 0; i < b.size(); i += 4) {
    unsigned int r = source();
    // Each draw fills four bytes, lowest first, so four draws make the 16.
    for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  // These masks keep the low bits random: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
  // 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where isValid
    // looks for them.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0x0F];
  }
  return out;
}

bool DeviceId::isValid(std::string_view id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : !isHex(id[i])) return false;
  }
  // Position 19 is the first digit of byte 8 and position 14 that of byte 6, the two that
  // generate() fixes.
  char variant = id[19];
  return id[14] == '4' &&
         (variant == '8' || variant == '9' || variant == 'a' || variant == 'b' || variant == 'A' || variant == 'B');
}

std::string DeviceId::loadOrCreate(const std::filesystem::path& file) {
  StoredFile::removeLeftovers(file);
  std::string text;
  bool missing;
  const char* problem = StoredFile::read(file, kMaxIdFileBytes, text, missing);
  if (!problem) {
    std::string id = trim(text);
    if (isValid(id)) return id;
    problem = "does not hold a device id";
  }
  std::string id = generate();
  // A missing file is simply written. Any other problem needs the old file out of the way first;
  // if it stays, nothing is written and the new id lasts for this run.
  if (missing || keepAside(file, problem)) writeIdFile(file, id);
  return id;
}

}  // namespace device
