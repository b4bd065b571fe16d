/*
 * Walks the header fields of the page's draft and looks each one up under the same key in the
 * XML's draft. A field is reported only when both values are present, the key is no preset and the
 * values still differ once normalised as the key's kind asks. Messages are put together from
 * catalogue phrases, in the order of the page's fields.
 */
#include "extract/page_comparison.h"

#include <optional>
#include <string>

#include "errors.h"
#include "extract/catalogue.h"
#include "model/amount.h"
#include "platform/text.h"

namespace rechnung {
namespace {

enum class TKind { kText, kIdentifier, kAmount, kDigits };

TKind KindOf(std::string_view key) {
  for (std::string_view amount : {"expected_gross", "prepaid", "rounding", "skonto_base"}) {
    if (key == amount) return TKind::kAmount;
  }
  for (std::string_view identifier : {"iban", "debited_iban", "seller_vat", "buyer_vat", "taxrep_vat", "bic",
                                      "creditor_id", "seller_tax", "buyer_reference"}) {
    if (key == identifier) return TKind::kIdentifier;
  }
  if (key == "contact_phone") return TKind::kDigits;
  // A key in none of the lists is compared as text, so a new header field that holds money or an
  // identifier has to be added above.
  return TKind::kText;
}

std::optional<Currency> AmountOf(std::string_view text) {
  try {
    return ParseSignedAmount(text);
  } catch (const TConversionError&) {
    return std::nullopt;
  }
}

// Blanks collapsed and letters in one case: "Muster  GmbH" is "muster gmbh".
std::string SpacedText(std::string_view text) {
  std::string result;
  bool blank = false;
  for (char c : platform::TrimView(text)) {
    // The cast matters where char is signed: the bytes of an umlaut would be negative there and
    // count as blanks.
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = true;
      continue;
    }
    // A blank is written only when the next character arrives, so a run of them gives a single
    // one.
    if (blank && !result.empty()) result.push_back(' ');
    blank = false;
    result.push_back(c);
  }
  return platform::LowerCase(result);
}

std::string Digits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

// A draft from a text starts with these; the text rules never read them from the page.
bool IsPreset(std::string_view key) {
  return key == "currency" || key == "seller_country" || key == "buyer_country";
}

bool SameValue(std::string_view key, std::string_view page, std::string_view xml) {
  switch (KindOf(key)) {
    case TKind::kAmount: {
      const std::optional<Currency> a = AmountOf(page);
      const std::optional<Currency> b = AmountOf(xml);
      // If either side is no readable amount, the texts decide instead, and two equal unreadable
      // values are no difference.
      if (a && b) return *a == *b;
      break;
    }
    case TKind::kIdentifier:
      return platform::UpperCase(platform::RemoveChar(page, ' ')) == platform::UpperCase(platform::RemoveChar(xml, ' '));
    case TKind::kDigits:
      // "030/12 34" and "030 1234" both become "0301234".
      return Digits(page) == Digits(xml);
    case TKind::kText:
      break;
  }
  return SpacedText(page) == SpacedText(xml);
}

}  // namespace

TMessages ComparePageWithXml(const TInvoice& page, const TInvoice& xml) {
  TMessages differences;
  const platform::TNameValueList& fields = page.Fields();
  for (std::size_t i = 0; i < fields.Count(); ++i) {
    const std::string_view key = fields.NameAt(i);
    const std::string_view page_value = fields.ValueAt(i);
    const std::string_view xml_value = xml.GetValue(key);
    if (IsPreset(key) || page_value.empty() || xml_value.empty() || SameValue(key, page_value, xml_value)) continue;
    differences.push_back(std::string(catalogue::kPageDiffers) + std::string(key) + std::string(catalogue::kPageSide) +
                          ShownName(page_value) + std::string(catalogue::kXmlSide) + ShownName(xml_value));
  }
  return differences;
}

}  // namespace rechnung
