/*
 * Loads MP3 files into shared, read-only data and passes plays on to the current audio engine.
 * Both factories normalise their argument first, and load() then reads and scans the file. Failure
 * at any step gives a Sound without data rather than an error.
 */
#include "runtime/media/Sound.h"

#include <fstream>
#include <system_error>

#include "runtime/media/AssetPath.h"
#include "runtime/media/AudioEngine.h"
#include "runtime/media/Mp3Info.h"
#include "runtime/media/SoundChannel.h"

namespace media {
namespace {

// Longer files are no sound effect or track of ours; refusing them keeps a stray file from
// filling memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// The size is checked before memory is reserved, and a read that comes up short, as when the file
// shrinks in between, counts as failure.
bool readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::uintmax_t>(in.gcount()) == size;
}

}  // namespace

Sound Sound::fromAppPath(std::string_view path) {
  std::optional<std::string> normal = normaliseAssetPath(path);
  return normal ? load(std::move(*normal)) : Sound();
}

Sound Sound::fromLibrary(std::string_view name) {
  std::optional<std::string> normal = librarySoundPath(name);
  return normal ? load(std::move(*normal)) : Sound();
}

Sound Sound::load(std::string path) {
  Sound sound;
  sound.path_ = std::move(path);
  auto data = std::make_shared<Data>();
  if (!readFile(assetDir() / sound.path_, data->bytes)) return sound;
  std::optional<Mp3Info> info = Mp3Info::scan(data->bytes);
  // Without samples the length would be zero and there would be nothing to play.
  if (!info || info->samples == 0) return sound;
  data->path = sound.path_;
  data->lengthMs = info->durationMs();
  // Set last, so every early return above leaves loaded() false.
  sound.data_ = std::move(data);
  return sound;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
  return AudioEngine::current().play(*this, startMs, loops, volume);
}

}  // namespace media
