#ifndef QUITTOR_EXTRACT_LABEL_FINDER_H_
#define QUITTOR_EXTRACT_LABEL_FINDER_H_

// Where the labels of many rules stand in a text, found in one pass over it. Each rule names
// the texts that every one of its matches opens with; a place where one of them stands, in
// any letter case the pattern engine folds to it, is a place where the rule may match. The
// rules' own patterns then decide there, so a pass over the text replaces a search per rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechnung {

// The characters that the pattern engine, ignoring case, takes for `c`: `c` itself and its
// other cases, among them the characters beyond Latin-1 that Unicode folds onto its letters
// (U+017F onto s, U+212A onto k, U+212B onto å). Defined for the characters of ASCII and Latin-1
// but the micro sign, sharp s and y with diaeresis, whose other cases lie beyond Latin-1;
// throws std::invalid_argument for any other.
std::vector<char32_t> CaselessVariants(char32_t c);

class TLabelFinder {
 public:
  // `openings[rule]` are the texts that open every match of that rule, each at least two
  // characters of ASCII or Latin-1.
  explicit TLabelFinder(const std::vector<std::vector<std::string_view>>& openings);

  // For every rule, the ascending offsets in `text` where one of its openings stands.
  std::vector<std::vector<std::size_t>> Find(std::string_view text) const;

  // Whether one of the openings of any rule stands at the start of `text`.
  bool OpensWithOne(std::string_view text) const;

 private:
  // One character of an opening: the ASCII bytes it may be, and its forms beyond ASCII.
  struct TCharacter {
    unsigned char ascii[2] = {0, 0};  // 0 where there is none
    std::vector<std::string> others;
  };
  // One opening, as the forms each of its characters may take.
  struct TOpening {
    std::size_t rule = 0;
    std::vector<TCharacter> characters;
    // Four ASCII bytes at a place, with `fold` set in, equal `folded` where the opening's
    // first four characters may stand in ASCII: one comparison rules most places out.
    std::uint32_t fold = 0;
    std::uint32_t folded = 0;
  };

  // Whether one of the opening's spellings stands at `pos`.
  static bool StandsAt(const TOpening& opening, std::string_view text, std::size_t pos);
  void AddKey(std::uint16_t key, std::size_t opening);

  std::size_t rule_count_ = 0;
  std::vector<TOpening> openings_;
  // Whether an opening may start with a byte; and for the first two bytes at a place, 1 + the
  // index of the list of openings that may stand there, or 0 when none may.
  bool first_byte_[256] = {};
  std::vector<std::uint8_t> first_bytes_;
  std::vector<std::vector<std::size_t>> candidates_;
};

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LABEL_FINDER_H_
