#ifndef QUITTOR_PLATFORM_TEXT_H_
#define QUITTOR_PLATFORM_TEXT_H_

// String helpers over UTF-8 text. Lengths count UTF-16 code units, as every length and
// position of the system does; trimming removes every code unit at or below U+0020.

#include <cstddef>
#include <string>
#include <string_view>

namespace rechnung::platform {

// Removes every character at or below U+0020 from both ends.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);

// Replaces every occurrence of `from` (not empty), left to right without overlaps, case-sensitively.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Removes every occurrence of one character.
std::string RemoveChar(std::string_view text, char removed);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The UTF-8 form of one character (a Unicode scalar value).
std::string Utf8Of(char32_t cp);

// Length in UTF-16 code units of valid UTF-8 text: a character outside the BMP counts twice.
std::size_t Utf16Length(std::string_view text);

// Upper-cases by the Unicode simple case mapping (so U+017F long s becomes "S").
std::string UpperCase(std::string_view text);

// Lower-cases by the Unicode simple case mapping; used for case-insensitive comparison.
std::string LowerCase(std::string_view text);

// Compares without regard to letter case (Unicode simple case folding).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_TEXT_H_
