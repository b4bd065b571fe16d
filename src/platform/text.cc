/*
 * Works on UTF-8 text held in byte strings: trims, replaces, removes, validates, changes case and
 * measures in UTF-16 units. Case mapping runs through MapCase, which decodes one character, maps
 * it and encodes it again; ASCII is mapped by arithmetic and the rest by the C library's tables.
 * Decoding trusts its input, so text of unknown origin has to pass IsValidUtf8 first. The one
 * state kept between calls is the locale handle, created at first use.
 */
#include "platform/text.h"

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace rechnung::platform {
namespace {

// Control characters, NUL included, count as blank. The cast keeps bytes from 0x80 up out of the
// range where char is signed, so no part of a multi-byte character is trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Decodes the character at `pos` of valid UTF-8 text and moves `pos` past it.
char32_t DecodeAt(std::string_view text, std::size_t& pos) {
  unsigned char lead = static_cast<unsigned char>(text[pos]);
  // The lead byte gives the number of bytes that follow. For "ä" (C3 A4) that is one: 0xC3 & 0x1F
  // = 3, then 3 << 6 | 0x24 = 0xE4.
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
  ++pos;
  for (int i = 0; i < extra && pos < text.size(); ++i, ++pos) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3Fu);
  }
  return cp;
}

// Picks the shortest form: U+20AC lies below 0x10000 and becomes E2 82 AC.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The C library's Unicode case tables, independent of the process locale. glibc has
// C.UTF-8 built in, so this never depends on installed locales.
locale_t UnicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Maps one character to exactly one, so nothing expands into two letters. The byte length can
// still change, which makes the reserved size only an estimate.
template <typename Map>
std::string MapCase(std::string_view text, Map map_char) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      out += static_cast<char>(map_char(c));
      ++pos;
      continue;
    }
    Encode(map_char(DecodeAt(text, pos)), out);
  }
  return out;
}

// Maps a non-ASCII character; without the tables it stays as it is.
char32_t MapWith(char32_t cp, wint_t (*mapper)(wint_t, locale_t)) {
  locale_t locale = UnicodeLocale();
  // The handle is null when newlocale failed, and must not reach the mapper.
  if (locale == static_cast<locale_t>(nullptr)) return cp;
  char32_t mapped = static_cast<char32_t>(mapper(static_cast<wint_t>(cp), locale));
  // A mapping never leaves the range of valid scalar values.
  return mapped <= 0x10FFFF && (mapped < 0xD800 || mapped > 0xDFFF) ? mapped : cp;
}

char32_t UpperChar(char32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  return MapWith(cp, towupper_l);
}

char32_t LowerChar(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  return MapWith(cp, towlower_l);
}

}  // namespace

// The result points into the caller's text and lives no longer than it; text of blanks only gives
// an empty view.
std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    // An empty `from` would be found at every position without moving `pos`, so it counts as no
    // hit and the text is copied unchanged.
    std::size_t hit = from.empty() ? std::string_view::npos : text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    // The search goes on behind the hit in the input, so inserted text is not searched again:
    // "aaa" with "aa" to "b" gives "ba".
    pos = hit + from.size();
  }
  out.append(text, pos, std::string_view::npos);
  return out;
}

std::string RemoveChar(std::string_view text, char removed) {
  std::string out;
  out.reserve(text.size());
  // Copies the runs between occurrences whole: this runs over entire input texts.
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t hit = text.find(removed, pos);
    // With no further occurrence the rest is copied as the last run, and `pos` ends past the text,
    // which stops the loop.
    if (hit == std::string_view::npos) hit = text.size();
    out.append(text, pos, hit - pos);
    pos = hit + 1;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Runs of ASCII, the bulk of any invoice text, are checked eight bytes at a time.
    while (n - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      // A set high bit in any of the eight bytes marks non-ASCII; the code below then takes over
      // for one character.
      if ((word & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    if (i == n) break;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    char32_t min;
    char32_t cp;
    // C0 and C1 could only start overlong forms, F5 and above lie beyond U+10FFFF, and 80 to BF
    // cannot start a character.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, min = 0x80, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, min = 0x800, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, min = 0x10000, cp = c & 0x07u;
    } else {
      return false;
    }
    // Lead and continuation bytes must all fit: E2 82 at the end leaves 2 bytes where 3 are
    // needed.
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Refuses what the lead byte alone cannot show: E0 80 80 decodes to 0, below the minimum
    // 0x800, and ED A0 80 to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string Utf8Of(char32_t cp) {
  std::string out;
  Encode(cp, out);
  return out;
}

// Expects valid UTF-8. A four-byte character adds two, both at its lead byte.
std::size_t Utf16Length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u & 0xC0) != 0x80) ++length;     // every character's first byte
    if (u >= 0xF0) ++length;              // outside the BMP: a surrogate pair
  }
  return length;
}

std::string UpperCase(std::string_view text) { return MapCase(text, UpperChar); }

std::string LowerCase(std::string_view text) { return MapCase(text, LowerChar); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  bool ascii = true;
  for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  for (char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // Pure ASCII is compared in place without building strings; sizes may decide early here because
  // ASCII mapping keeps the length.
  if (ascii) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (LowerChar(static_cast<unsigned char>(a[i])) != LowerChar(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
  }
  // Sizes are not compared first, since characters of different byte length can share a lower-case
  // form.
  return LowerCase(a) == LowerCase(b);
}

}  // namespace rechnung::platform
