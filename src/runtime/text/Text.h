// Text is the game's string type: UTF-16, so that lengths, indexes, cuts and comparisons count
// 16-bit units the way the game's rules count them. UTF-8 appears only at the edges (files,
// network, font rendering); the conversions live here.
#pragma once

#include <string>
#include <string_view>

using Text = std::u16string;

namespace text {

// UTF-8 → UTF-16. Invalid sequences become U+FFFD; never throws.
Text fromUtf8(std::string_view utf8);
// UTF-16 → UTF-8. Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// Upper and lower case of every 16-bit unit on its own: the length never changes. Characters whose
// case mapping would change the length (ß, ŉ, ...) are kept as they are.
Text toUpper(std::u16string_view s);
Text toLower(std::u16string_view s);

// The characters (code points) of a text: a surrogate pair is one character, an unpaired
// surrogate one U+FFFD.
std::u32string toCodePoints(std::u16string_view s);
Text fromCodePoints(std::u32string_view cps);
// The number of characters (code points).
int charCount(std::u16string_view s);
// The text in Unicode's composed form (NFC): a letter typed with a separate accent becomes the one
// accented letter where Unicode has it.
Text composed(std::u16string_view s);

}  // namespace text
