#ifndef QUITTOR_EXTRACT_LINE_KINDS_H_
#define QUITTOR_EXTRACT_LINE_KINDS_H_

// What a line of an invoice is, as far as an address needs to know: the lines that can
// never be a name, a street or a city (a label with its value, the totals, a sentence about
// payment, a courtesy sentence, the header row of a table, a web address), and the shape of
// a street. Both the labelled blocks and the layout pass read their addresses through these,
// so that no such line ever becomes part of a party's address.

#include <string_view>

namespace rechnung {

enum class TLineKind {
  kOther,         // none of the below: it may be part of an address
  kLabelled,      // opens with a label («Bankverbindung: Sparkasse», «Tel. 0541 1234») or ends like one
  kTotals,        // a line of the totals («Summe netto 200,00», «zzgl. 19 % USt 38,00»)
  kPaymentTerms,  // about payment («Zahlbar innerhalb 14 Tagen», «Bitte geben Sie bei Zahlung ...»)
  kSentence,      // a sentence («Vielen Dank für Ihren Auftrag.»)
  kTableHeader,   // the header row of a table («Pos Bezeichnung Menge Einheit Preis»)
  kWebAddress     // «www.muster.de», «https://muster.de/rechnung»
};

// The first kind in the order above that the trimmed line is.
TLineKind KindOfLine(std::string_view text);

// A street and house number («Hauptstraße 5», «Musterstr. 12a», «Am Markt 3-5»,
// «Lieferanten-Strasse.12-17») or a PO box («Postfach 12 34 56»), and nothing else: no
// register, phone or bank data beside it.
bool LooksLikeStreet(std::string_view text);

// A city as it follows the postcode: words of letters, with blanks, hyphens, dots, slashes
// and parentheses («Frankfurt am Main», «Halle (Saale)»), no digit, colon or «@».
bool LooksLikeCity(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LINE_KINDS_H_
