#include "runtime/media/Mp3Info.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace media {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// The bytes as a file for libmpg123's reader callbacks, which behave like POSIX read and lseek.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  static mpg123_ssize_t read(void* self, void* out, std::size_t count) {
    auto& file = *static_cast<MemoryFile*>(self);
    std::size_t n = std::min(count, file.bytes.size() - file.pos);
    if (n > 0) std::memcpy(out, file.bytes.data() + file.pos, n);
    file.pos += n;
    return static_cast<mpg123_ssize_t>(n);
  }

  static off_t seek(void* self, off_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(self);
    off_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(file.pos)
                 : whence == SEEK_END ? static_cast<off_t>(file.bytes.size())
                                      : -1;
    if (base < 0 || offset < -base || offset > static_cast<off_t>(file.bytes.size()) - base) return -1;
    file.pos = static_cast<std::size_t>(base + offset);
    return static_cast<off_t>(file.pos);
  }
};

// Library versions before 1.27 must be set up once before the first handle; later ones need
// nothing.
bool libraryReady() {
#if MPG123_API_VERSION < 46
  static const bool ready = mpg123_init() == MPG123_OK;
  return ready;
#else
  return true;
#endif
}

}  // namespace

std::optional<Mp3Info> Mp3Info::scan(std::span<const std::uint8_t> bytes) {
  if (!libraryReady()) return std::nullopt;
  MemoryFile file{bytes};  // outlives the handle that reads it
  Handle handle(mpg123_new(nullptr, nullptr));
  if (!handle) return std::nullopt;
  mpg123_handle* mh = handle.get();
  // Tags are skipped unread; nothing is printed about bad data, which only reads as no length.
  if (mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_SKIP_ID3V2, 0) != MPG123_OK ||
      mpg123_replace_reader_handle(mh, &MemoryFile::read, &MemoryFile::seek, nullptr) != MPG123_OK)
    return std::nullopt;
  if (mpg123_open_handle(mh, &file) != MPG123_OK || mpg123_scan(mh) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return std::nullopt;
  off_t samples = mpg123_length(mh);
  if (samples < 0) return std::nullopt;
  Mp3Info out;
  out.sampleRate = static_cast<int>(rate);
  out.samples = samples;
  return out;
}

}  // namespace media
