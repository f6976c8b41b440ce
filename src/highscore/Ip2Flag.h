// Ip2Flag: the country flags of the score rows. `posInCode` is the table of the flag clip's
// frames: entry i (from 0) is shown by frame i + 1. `adjustFlag` shows the flag of a country code
// (any letter case; only an exact match counts) or hides the clip when the table has none, leaving
// its frame as it was. The pictures come from the flag folders of the build (`pictures()`).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "runtime/text/Text.h"

class Clip;
class PictureFolder;

class Ip2Flag {
 public:
  static constexpr std::size_t kFlags = 242;
  static const std::array<std::string_view, kFlags> posInCode;

  // The 1-based frame of a code, 0 when the table has none.
  static int frameOf(const Text& code);
  static void adjustFlag(const Text& code, Clip& flag);
  // The folders the flag pictures are read from (CODE.svg).
  static PictureFolder& pictures();
};
