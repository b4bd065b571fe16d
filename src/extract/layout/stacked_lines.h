#ifndef QUITTOR_EXTRACT_LAYOUT_STACKED_LINES_H_
#define QUITTOR_EXTRACT_LAYOUT_STACKED_LINES_H_

// The kinds of line a table shows in a text in reading order, where its cells stand on lines
// of their own: the header's words, what every page prints, a line of nothing but values.

#include <optional>
#include <string_view>
#include <vector>

#include "extract/layout/layout_page.h"
#include "extract/layout/row_values.h"
#include "extract/layout/table_header.h"

namespace rechnung {

// A line of nothing but header words and the words beside them («ohne USt.», «(Art)»); the
// kinds it names are added to `kinds` in order.
bool IsHeaderLine(const TPageLine& line, std::vector<TColumn>& kinds);

// «Seite 1 von 2», «1/2»: what a page prints on every page.
bool IsPageFurniture(std::string_view text);

// The values of a line that holds nothing but value words.
std::optional<std::vector<TValue>> LineValues(const TPageLine& line);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_STACKED_LINES_H_
