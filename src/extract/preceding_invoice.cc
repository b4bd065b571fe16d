/*
 * Finds references with one regular expression that asks for introducing words before the number,
 * then drops matches whose number has no digit. The resulting list is what IsPrecedingNumber
 * searches, and it compares exact strings, so case and punctuation count.
 */
#include "extract/preceding_invoice.h"

#include "model/date_recognition.h"

namespace rechnung {
namespace {

// No text refers to more earlier invoices than this; a text full of references is no single
// correction.
constexpr std::size_t kMostReferences = 32;

// The words before the earlier invoice's number, then the number (with a digit) and the date
// after «vom».
const platform::TRegex& Reference() {
  // Built on the first call and shared by all later ones.
  static const platform::TRegex kReference(
      R"re((?<![\p{L}\p{N}])(?:)re"
      R"re(zu[rm]?\s++(?:(?:unserer|Ihrer|der)\s++)?(?:Rechnung|Rg\.|Re\.)(?:s-?nummer|s-?Nr\.?|\s++Nr\.?|\s++Nummer)?)re"
      R"re(|(?:Korrektur|Storno|Stornierung|Gutschrift)\s++(?:zu[rm]?|der|des)\s++(?:(?:unserer|Ihrer)\s++)?)re"
      R"re((?:Rechnung|Rg\.)(?:s-?nummer|s-?Nr\.?|\s++Nr\.?)?)re"
      R"re(|(?:ursprünglichen?|früheren?)\s++(?:Rechnung|Rg\.)(?:s-?nummer|s-?Nr\.?|\s++Nr\.?)?)re"
      R"re(|Original-?[Rr]echnung(?:s-?nummer|s-?Nr\.?|\s++Nr\.?)?|Ursprungsbeleg(?:-?Nr\.?|nummer))re"
      R"re(|(?:berichtigt|storniert|korrigiert|ersetzt)\p{L}*\s++(?:die|unsere)\s++Rechnung(?:\s++Nr\.?)?)re"
      R"re()(?![\p{L}])\s*+:?\s*+(?<number>[\p{L}\p{N}](?:[\p{L}\p{N}./_-]{0,38}[\p{L}\p{N}])?)(?![\p{L}\p{N}./_-]))re"
      R"re((?:\s++vom\s++(?<date>\d{1,2}\.\d{1,2}\.\d{4}|\d{4}-\d{2}-\d{2}))?)re",
      platform::TMatchOptions{.ignore_case = true});
  return kReference;
}

bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

}  // namespace

std::vector<TPrecedingInvoice> PrecedingInvoices(const platform::TUtf8Text& text) {
  std::vector<TPrecedingInvoice> found;
  for (const platform::TMatch& match : Reference().Matches(text)) {
    // Only references that were kept count towards the limit, not matches dropped for want of a
    // digit.
    if (found.size() == kMostReferences) break;
    const std::string& number = *match.Group("number");
    // The pattern accepts a plain word as the number: in "zur Rechnung vom 01.02.2025" it takes
    // "vom", which is dropped here.
    if (!HasDigit(number)) continue;
    TPrecedingInvoice preceding{number, std::nullopt};
    if (match.Group("date")) {
      std::string from;
      std::string to;
      // Only a result whose two ends agree is a single day; otherwise the reference is kept
      // without a date.
      if (RecognizeDate(*match.Group("date"), from, to) && from == to) preceding.date = from;
    }
    found.push_back(std::move(preceding));
  }
  return found;
}

bool IsPrecedingNumber(const std::vector<TPrecedingInvoice>& preceding, std::string_view number) {
  for (const TPrecedingInvoice& each : preceding) {
    if (each.number == number) return true;
  }
  return false;
}

}  // namespace rechnung
