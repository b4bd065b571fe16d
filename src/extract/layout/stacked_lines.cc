/*
 * Each test here judges a line as a whole: a single word or character that does not fit rejects
 * it, and the row readers then try it as something else.
 */
#include "extract/layout/stacked_lines.h"

#include "platform/regex.h"

namespace rechnung {
namespace {

// Words that stand in a header beside the column names: «ohne USt.», «(Art)», «Unsere».
bool IsHeaderFiller(std::string_view word) {
  static const platform::TRegex kFiller(R"re(^(?:ohne|Unsere|Ihre|%|\[%\]|€|\(Art\)|Einh\.?|netto|Art-Nr.*)$)re",
                                        platform::TMatchOptions{.ignore_case = true});
  return kFiller.IsMatch(word);
}

}  // namespace

bool IsHeaderLine(const TPageLine& line, std::vector<TColumn>& kinds) {
  // Any digit rules a header out, so «Menge 20» stays a row's text; the limit of 48 counts bytes,
  // not letters.
  if (line.Empty() || line.text.size() > 48 || line.text.find_first_of("0123456789") != std::string_view::npos) {
    return false;
  }
  // Collected apart because callers pass one `kinds` across many lines: a line rejected at its
  // third word must leave nothing behind.
  std::vector<TColumn> found;
  for (const TWord& word : WordsOf(line)) {
    if (std::optional<TColumn> kind = HeaderColumn(word.text)) {
      found.push_back(*kind);
    } else if (!IsHeaderFiller(word.text)) {
      return false;
    }
  }
  // A line of fillers alone, «ohne», returns true and adds nothing, so callers that need a column
  // check `kinds` too.
  kinds.insert(kinds.end(), found.begin(), found.end());
  return true;
}

bool IsPageFurniture(std::string_view text) {
  static const platform::TRegex kFurniture(R"re(^(?:Seite\s\d+(?:\s?(?:von|/)\s?\d+)?|\d+\s?/\s?\d+)$)re",
                                           platform::TMatchOptions{.ignore_case = true});
  return kFurniture.IsMatch(text);
}

std::optional<std::vector<TValue>> LineValues(const TPageLine& line) {
  const std::vector<TWord> words = WordsOf(line);
  for (std::size_t w = 0; w < words.size(); ++w) {
    // A unit passes only right after its number; one that opens the line makes the result
    // std::nullopt, and callers then try it as the unit of an earlier value.
    const bool after_number = w > 0 && NumberOf(words[w - 1].text).has_value();
    if (!IsValueWord(words[w].text, after_number)) return std::nullopt;
  }
  // Decorations alone, «EUR», give an empty vector, which is not the std::nullopt of a line with
  // other text.
  return ValuesOf(words, 0, words.size());
}

}  // namespace rechnung
