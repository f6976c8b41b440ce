/*
 * Maps a country code to a frame number by its place in the table, and drives a flag clip with the
 * result. The table order is therefore the frame order: moving an entry changes which frame shows
 * it.
 */
#include "highscore/Ip2Flag.h"

#include "BuildConfig.h"
#include "runtime/assets/PictureFolder.h"
#include "runtime/display/Clip.h"

// 239 current codes, the withdrawn "an" and "cs", and "fam" (no country) in its alphabetical place.
const std::array<std::string_view, Ip2Flag::kFlags> Ip2Flag::posInCode = {
    "ad", "ae", "af", "ag", "ai", "al", "am", "an", "ao", "ar", "as",  "at", "au", "aw", "ax", "az", "ba", "bb", "bd",
    "be", "bf", "bg", "bh", "bi", "bj", "bm", "bn", "bo", "br", "bs",  "bt", "bv", "bw", "by", "bz", "ca", "cc", "cd",
    "cf", "cg", "ch", "ci", "ck", "cl", "cm", "cn", "co", "cr", "cs",  "cu", "cv", "cx", "cy", "cz", "de", "dj", "dk",
    "dm", "do", "dz", "ec", "ee", "eg", "eh", "er", "es", "et", "fam", "fi", "fj", "fk", "fm", "fo", "fr", "ga", "gb",
    "gd", "ge", "gf", "gh", "gi", "gl", "gm", "gn", "gp", "gq", "gr",  "gs", "gt", "gu", "gw", "gy", "hk", "hm", "hn",
    "hr", "ht", "hu", "id", "ie", "il", "in", "io", "iq", "ir", "is",  "it", "jm", "jo", "jp", "ke", "kg", "kh", "ki",
    "km", "kn", "kp", "kr", "kw", "ky", "kz", "la", "lb", "lc", "li",  "lk", "lr", "ls", "lt", "lu", "lv", "ly", "ma",
    "mc", "md", "me", "mg", "mh", "mk", "ml", "mm", "mn", "mo", "mp",  "mq", "mr", "ms", "mt", "mu", "mv", "mw", "mx",
    "my", "mz", "na", "nc", "ne", "nf", "ng", "ni", "nl", "no", "np",  "nr", "nu", "nz", "om", "pa", "pe", "pf", "pg",
    "ph", "pk", "pl", "pm", "pn", "pr", "ps", "pt", "pw", "py", "qa",  "re", "ro", "rs", "ru", "rw", "sa", "sb", "sc",
    "sd", "se", "sg", "sh", "si", "sj", "sk", "sl", "sm", "sn", "so",  "sr", "st", "sv", "sy", "sz", "tc", "td", "tf",
    "tg", "th", "tj", "tk", "tl", "tm", "tn", "to", "tr", "tt", "tv",  "tw", "tz", "ua", "ug", "um", "us", "uy", "uz",
    "va", "vc", "ve", "vg", "vi", "vn", "vu", "wf", "ws", "ye", "yt",  "za", "zm", "zw"};

// "DE" is lowered to "de", found at index 54 and answered with frame 55.
int Ip2Flag::frameOf(const Text& code) {
  // Lower-cased letter by letter; any character outside ASCII can match no entry anyway.
  std::string lower;
  for (char16_t c : code) {
    // Leaving here matters because the cast to char below would cut the unit down: U+0164 would
    // become 0x64, the letter "d", and could match a real code.
    if (c >= 0x80) return 0;
    lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + 'a') : static_cast<char>(c));
  }
  for (std::size_t i = 0; i < kFlags; ++i)
    if (posInCode[i] == lower) return static_cast<int>(i) + 1;
  // Frames start at 1, so 0 is free to mean that no entry matched.
  return 0;
}

void Ip2Flag::adjustFlag(const Text& code, Clip& flag) {
  int frame = frameOf(code);
  if (frame == 0) {
    flag.setVisible(false);
    return;
  }
  // The frame is set before the clip is made visible, so a hidden clip does not reappear with its
  // former flag.
  flag.gotoAndStop(frame);
  flag.setVisible(true);
}

PictureFolder& Ip2Flag::pictures() {
  // Built on the first call and shared by all later ones.
  static PictureFolder folder{std::string(buildconfig::flagDirs)};
  return folder;
}
