/*
 * Checks how a path given by the game is reduced to a clean relative path, or to nullopt when it
 * climbs above its root, names nothing or holds a NUL. Library sound names follow a stricter rule:
 * one plain path component, to which the folder and ".mp3" are added.
 */
#include "runtime/media/AssetPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using media::librarySoundPath;
using media::normaliseAssetPath;

TEST(AssetPath, GamePathsStayInsideTheAssetFolder) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"sound/click.mp3", "sound/click.mp3"},
      {"/sound/Ohhh.mp3", "sound/Ohhh.mp3"},  // a leading "/" names the asset folder
      {"//sound/./wrong.mp3", "sound/wrong.mp3"},
      {"sound/../sound/suc.mp3", "sound/suc.mp3"},
      {"/etc/passwd", "etc/passwd"},  // absolute paths are read inside the folder too
      {"../x.mp3", std::nullopt},
      {"/../x.mp3", std::nullopt},
      {"sound/../../x.mp3", std::nullopt},
      {"sound/./../..", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"sound/..", std::nullopt},
      {std::string("sound/a\0.mp3", 12), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseAssetPath(c.in), c.out) << '"' << c.in << '"';
}

TEST(AssetPath, LibrarySoundsAreFilesOfTheLibraryFolder) {
  EXPECT_EQ(librarySoundPath("ChalkSound"), "sound/library/ChalkSound.mp3");
  // The explicit length keeps the NUL inside the string; built from the bare literal, it would
  // stop there and test just "a".
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../ChalkSound", "a/b", std::string("a\0b", 3)})
    EXPECT_EQ(librarySoundPath(bad), std::nullopt) << '"' << bad << '"';
}
