#ifndef QUITTOR_EXTRACT_LAYOUT_PAGE_VALUES_H_
#define QUITTOR_EXTRACT_LAYOUT_PAGE_VALUES_H_

// The kinds of value a label on the page may announce, each read from the start of a text
// and written as the draft stores it. A text that does not start with a whole value of the
// kind gives nothing: the layout pass never takes part of a token.

#include <optional>
#include <string>
#include <string_view>

namespace rechnung {

enum class TPageValue {
  kDate,        // a printed date, stored yyyy-mm-dd
  kOneDay,      // a date, or a period «von ... bis ...» that is one day
  kAmount,      // 1.234,56 (a € or EUR may follow), stored 1234.56
  kIban,        // a German IBAN, blanks allowed, stored without them
  kVatId,       // DE and nine digits
  kAnyVatId,    // the VAT id of any country, in its country's form («ATU12345678»)
  kTaxNumber,   // a tax number: digits in groups joined by «/» or blanks
  kIdentifier,  // one token with a digit: invoice and order numbers
  kReference,   // the rest of the cell: a reference that may hold blanks
  kName,        // the rest of the cell: a person or company
  kPhone,       // a phone number
  kEmail        // an e-mail address
};

// The value of `kind` at the start of `text` (after blanks and one colon), when what follows
// it ends the token: the stored form and how many bytes of `text` it took.
struct TValueRead {
  std::string value;
  std::size_t length = 0;
};
std::optional<TValueRead> ReadValueAt(TPageValue kind, std::string_view text);

// The same, but the value must be the whole text, blanks around it aside.
std::optional<std::string> ReadWholeValue(TPageValue kind, std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PAGE_VALUES_H_
