/*
 * Compiles the fixed texts that open each rule's labels into tables, then finds the places where
 * one stands in a single pass over a text. The constructor decodes each opening, expands its
 * characters into the spellings that caseless matching accepts, and files it under the first two
 * bytes of those spellings. Find narrows a place down in steps: first byte, byte pair, a four-byte
 * comparison for ASCII, and last a comparison character by character. The tables are filled during
 * construction, and searches leave them unchanged.
 */
#include "extract/label_finder.h"

#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace rechnung {
namespace {

constexpr char32_t kLongS = 0x017F;
constexpr char32_t kKelvinSign = 0x212A;
constexpr char32_t kAngstromSign = 0x212B;

// The characters of an opening, decoded; only ASCII and Latin-1 are expected.
std::vector<char32_t> CharactersOf(std::string_view text) {
  std::vector<char32_t> characters;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      characters.push_back(byte);
    } else if ((byte == 0xC2 || byte == 0xC3) && pos + 1 < text.size()) {
      // Lead bytes C2 and C3 cover U+0080 to U+00FF: for ä, C3 A4 gives (3 << 6) | 0x24 = 0xE4.
      characters.push_back(static_cast<char32_t>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[++pos]) & 0x3F)));
    } else {
      throw std::invalid_argument("a label opening holds a character beyond Latin-1: " + std::string(text));
    }
  }
  return characters;
}

// The first byte is the high half, so «Te» is 0x5465; AddKey takes that byte back out with key >>
// 8.
std::uint16_t KeyOf(unsigned char first, unsigned char second) {
  return static_cast<std::uint16_t>((first << 8) | second);
}

}  // namespace

std::vector<char32_t> CaselessVariants(char32_t c) {
  // Beyond Latin-1, and for the three characters of it whose other case lies beyond it (micro
  // sign, sharp s, y with diaeresis), the engine's folds are not known here.
  if (c > 0xFF || c == 0xB5 || c == 0xDF || c == 0xFF) {
    throw std::invalid_argument("no caseless variants known for U+" + std::to_string(static_cast<unsigned>(c)));
  }
  // Folded to lower case first, so that either case of a letter yields the same list, lower case
  // in front.
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') {
    std::vector<char32_t> variants = {c, c - ('a' - 'A')};
    if (c == 's') variants.push_back(kLongS);
    if (c == 'k') variants.push_back(kKelvinSign);
    return variants;
  }
  // Latin-1's letters with a case of their own: À to Þ and à to þ, the signs × and ÷ aside.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
  if (c == 0xE5) return {c, c - 0x20, kAngstromSign};
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return {c, c - 0x20};
  return {c};
}

TLabelFinder::TLabelFinder(const std::vector<std::vector<std::string_view>>& openings)
    : rule_count_(openings.size()), first_bytes_(1u << 16, 0) {
  for (std::size_t rule = 0; rule < openings.size(); ++rule) {
    for (std::string_view text : openings[rule]) {
      TOpening opening{rule, {}};
      for (char32_t c : CharactersOf(text)) {
        TCharacter character;
        std::size_t ascii = 0;
        for (char32_t variant : CaselessVariants(c)) {
          if (variant < 0x80) {
            character.ascii[ascii++] = static_cast<unsigned char>(variant);
          } else {
            character.others.push_back(platform::Utf8Of(variant));
          }
        }
        opening.characters.push_back(std::move(character));
      }
      // The tables are keyed by two bytes and the filing loop below reads characters[1], so a
      // shorter opening cannot be filed.
      if (opening.characters.size() < 2) throw std::invalid_argument("a label opening of one character");
      for (std::size_t i = 0; i < 4; ++i) {
        // A letter's two ASCII forms differ in bit 5 alone; past the opening's end any byte does.
        std::uint32_t fold = 0xFF;
        std::uint32_t folded = 0xFF;
        if (i < opening.characters.size()) {
          const TCharacter& character = opening.characters[i];
          const bool two_cases = character.ascii[1] != 0 && (character.ascii[0] ^ character.ascii[1]) == 0x20;
          fold = two_cases ? 0x20 : 0;
          folded = character.ascii[0] == 0 ? 0x80 : (character.ascii[0] | fold);  // no ASCII form: never
        }
        // The first character goes into the low byte, as Find assembles its word: «Tel» gives fold
        // 0xFF202020 and folded 0xFF6C6574, which «TEL.» (0x2E4C4554) meets once fold is set in.
        opening.fold |= fold << (8 * i);
        opening.folded |= folded << (8 * i);
      }
      openings_.push_back(std::move(opening));
    }
  }
  // Every spelling's first two bytes lead to the openings that may stand there.
  const auto forms = [](const TCharacter& character) {
    std::vector<std::string> all = character.others;
    for (unsigned char byte : character.ascii) {
      if (byte != 0) all.emplace_back(1, static_cast<char>(byte));
    }
    return all;
  };
  for (std::size_t index = 0; index < openings_.size(); ++index) {
    const TOpening& opening = openings_[index];
    for (const std::string& first : forms(opening.characters[0])) {
      // A form of two or more bytes fills the key alone, ä with C3 A4; a one-byte form needs each
      // lead byte of the second character.
      if (first.size() >= 2) {
        AddKey(KeyOf(static_cast<unsigned char>(first[0]), static_cast<unsigned char>(first[1])), index);
        continue;
      }
      for (const std::string& second : forms(opening.characters[1])) {
        AddKey(KeyOf(static_cast<unsigned char>(first[0]), static_cast<unsigned char>(second[0])), index);
      }
    }
  }
}

void TLabelFinder::AddKey(std::uint16_t key, std::size_t opening) {
  if (first_bytes_[key] == 0) {
    // List numbers must fit a byte with 0 kept for none, so the limit is 255 distinct byte pairs,
    // not 255 openings.
    if (candidates_.size() == 255) throw std::invalid_argument("too many label openings");
    candidates_.emplace_back();
    first_bytes_[key] = static_cast<std::uint8_t>(candidates_.size());
    first_byte_[key >> 8] = true;
  }
  std::vector<std::size_t>& list = candidates_[first_bytes_[key] - 1u];
  // The constructor adds openings in ascending order, so a repeat can only be the last entry. As
  // second character, ä and Ä both lead with C3 and would file «Fällig» twice.
  if (list.empty() || list.back() != opening) list.push_back(opening);
}

bool TLabelFinder::StandsAt(const TOpening& opening, std::string_view text, std::size_t pos) {
  for (const TCharacter& character : opening.characters) {
    if (pos >= text.size()) return false;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      // A zero in `ascii` stands for no form, never for a NUL byte.
      if ((byte != character.ascii[0] || character.ascii[0] == 0) && (byte != character.ascii[1] || character.ascii[1] == 0)) {
        return false;
      }
      ++pos;
      continue;
    }
    // Forms differ in length, so pos advances by the spelling found in the text: two bytes for ſ
    // where the opening has a one-byte s.
    bool found = false;
    for (const std::string& form : character.others) {
      if (text.substr(pos, form.size()) == form) {
        pos += form.size();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool TLabelFinder::OpensWithOne(std::string_view text) const {
  if (text.size() < 2) return false;
  const std::uint8_t list = first_bytes_[KeyOf(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]))];
  if (list == 0) return false;
  for (std::size_t index : candidates_[list - 1u]) {
    if (StandsAt(openings_[index], text, 0)) return true;
  }
  return false;
}

std::vector<std::vector<std::size_t>> TLabelFinder::Find(std::string_view text) const {
  std::vector<std::vector<std::size_t>> found(rule_count_);
  if (text.size() < 2) return found;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::uint8_t* lists = first_bytes_.data();
  const bool* starts = first_byte_;
  // The last byte has no successor to form a pair with; the size test above keeps this from
  // wrapping on an empty text.
  const std::size_t last = text.size() - 1;
  for (std::size_t pos = 0; pos < last; ++pos) {
    if (!starts[bytes[pos]]) continue;
    const std::uint8_t list = lists[KeyOf(bytes[pos], bytes[pos + 1])];
    if (list == 0) continue;
    for (std::size_t index : candidates_[list - 1u]) {
      const TOpening& opening = openings_[index];
      // Two openings of one rule may stand at one place; it is one candidate.
      if (!found[opening.rule].empty() && found[opening.rule].back() == pos) continue;
      // Only four ASCII bytes can be judged by the word; with a higher byte among them, as in
      // «Fäll», StandsAt decides. Places with fewer than four bytes left go straight there as
      // well.
      if (pos + 4 <= text.size()) {
        const std::uint32_t word = bytes[pos] | (bytes[pos + 1] << 8) | (bytes[pos + 2] << 16) |
                                   (static_cast<std::uint32_t>(bytes[pos + 3]) << 24);
        if ((word & 0x80808080u) == 0 && (word | opening.fold) != opening.folded) continue;
      }
      if (StandsAt(opening, text, pos)) found[opening.rule].push_back(pos);
    }
  }
  return found;
}

}  // namespace rechnung
