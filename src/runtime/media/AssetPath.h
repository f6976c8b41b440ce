// Where the app's files are: the asset folder (art, sound, music) and the rules that turn the
// paths the game names ("sound/click.mp3", "/sound/Ohhh.mp3", a library sound's name) into a
// place inside it. A leading "/" names the asset folder itself, as the game's own paths do; no
// path can reach outside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace media {

// The asset folder: the build's setting unless the command line gave another.
const std::filesystem::path& assetDir();
void setAssetDir(std::filesystem::path dir);

// The path relative to the asset folder, with "." and empty parts dropped and ".." applied:
// "/sound//./Ohhh.mp3" → "sound/Ohhh.mp3". Nothing when the path is empty, names the folder
// itself, would climb out of it, or holds a NUL.
std::optional<std::string> normaliseAssetPath(std::string_view path);

// "ChalkSound" → "sound/library/ChalkSound.mp3". Nothing for a name that is empty or holds a
// "/", a NUL, or is "." or "..".
std::optional<std::string> librarySoundPath(std::string_view name);

}  // namespace media
