#include "model/validation.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "errors.h"
#include "model/amount.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// The patterns end in \z, not $: under the newline convention "any" a $ would also match
// before a final U+0085, U+2028 or U+2029, and such a value would reach the document.
const platform::TRegex& PostcodePattern() {
  static const platform::TRegex kPattern(R"(^\d{5}\z)");
  return kPattern;
}

// The look-ahead first makes sure the domain runs to the end: without it, a long domain
// with many full stops followed by a second "@" would be scanned to that "@" again from every
// full stop. It changes no result, since the domain must reach the end anyway.
const platform::TRegex& EmailPattern() {
  static const platform::TRegex kPattern(R"(^[^\s@]+@(?=[^\s@]*+\z)[^\s@]+\.[^\s@]+\z)");
  return kPattern;
}

const platform::TRegex& VatIdPattern() {
  static const platform::TRegex kPattern(R"(^DE\d{9}\z)");
  return kPattern;
}

const platform::TRegex& IbanPattern() {
  static const platform::TRegex kPattern(R"(^DE\d{20}\z)");
  return kPattern;
}

const platform::TRegex& IsoDatePattern() {
  static const platform::TRegex kPattern(R"(^\d{4}-\d{2}-\d{2}\z)");
  return kPattern;
}

constexpr std::string_view kMissingSuffix = " fehlt.";
constexpr std::string_view kNumberLabel = "Rechnungsnummer";
constexpr std::string_view kDateSuffix = ": gültiges Datum JJJJ-MM-TT erforderlich.";
constexpr std::string_view kDueBeforeDateMessage = "Fälligkeit liegt vor dem Rechnungsdatum.";
constexpr std::string_view kNameLabel = ": Name";
constexpr std::string_view kStreetLabel = ": Straße";
constexpr std::string_view kCityLabel = ": Ort";
constexpr std::string_view kPostcodeSuffix = ": fünfstellige PLZ erforderlich.";
constexpr std::string_view kDomesticOnlyMessage =
    "Erste Version unterstützt ausschließlich Inlandsrechnungen (DE).";
constexpr std::string_view kPartyEmailSuffix =
    ": E-Mail als elektronische Adresse (Schema EM) erforderlich.";
constexpr std::string_view kEuroOnlyMessage = "Erste Version unterstützt ausschließlich EUR.";
constexpr std::string_view kSellerTaxIdMessage =
    "USt-IdNr. oder Steuernummer des Verkäufers erforderlich.";
constexpr std::string_view kVatIdFormMessage =
    "Deutsche USt-IdNr. muss DE und neun Ziffern enthalten.";
constexpr std::string_view kSellerIdentifierMessage =
    "Ohne USt-IdNr. ist eine Kennung des Verkäufers (BT-29) oder seine Registernummer (BT-30) "
    "erforderlich.";
constexpr std::string_view kAccountNameLabel = "Kontoinhaber";
constexpr std::string_view kIbanMessage = "Gültige deutsche IBAN erforderlich (Prüfziffer).";
constexpr std::string_view kBuyerReferenceLabel =
    "Käuferreferenz / bei Behörden Leitweg-ID (BT-10)";
constexpr std::string_view kContactNameLabel = "Verkäuferkontakt (BT-41)";
constexpr std::string_view kContactPhoneLabel = "Telefon des Verkäuferkontakts (BT-42)";
constexpr std::string_view kContactEmailMessage =
    "E-Mail des Verkäuferkontakts (BT-43) erforderlich.";
constexpr std::string_view kNoLinesMessage =
    "Mindestens eine vollständige Rechnungsposition erforderlich.";
constexpr std::string_view kTooManyLinesMessage = "Maximal 1000 Positionen unterstützt.";
constexpr std::string_view kLinePrefix = "Position ";
constexpr std::string_view kLinePrefixEnd = ": ";
constexpr std::string_view kDescriptionMissingMessage = "Bezeichnung fehlt.";
constexpr std::string_view kUnitCodeMessage =
    "Einheit: C62, HUR, DAY, KGM, MTR oder LTR verwenden.";
constexpr std::string_view kVatCaseMessage =
    "Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit).";
constexpr std::string_view kExemptionReasonLabel = "Steuerbefreiungsgrund";
constexpr std::string_view kLineControlCharMessage = "Nicht erlaubtes XML-Steuerzeichen.";
constexpr std::string_view kHeaderControlCharMessage =
    "Nicht erlaubtes XML-Steuerzeichen in den Kopfdaten.";
constexpr std::string_view kTotalTooLargeMessage = "Rechnungssumme zu groß.";
constexpr std::string_view kGrossMismatchMessage =
    "Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein.";
constexpr std::string_view kExpectedGrossPrefix = "Vergleichsbetrag: ";

constexpr std::string_view kUnitCodes[] = {"C62", "HUR", "DAY", "KGM", "MTR", "LTR"};
constexpr std::size_t kMaxLines = 1000;
constexpr Cents kMaxNetCents = 100000000000;

std::string Concat(std::string_view a, std::string_view b) {
  std::string text(a);
  text.append(b);
  return text;
}

void RequireField(const TInvoice& invoice, TMessages& errors, std::string_view key,
                  std::string_view label) {
  if (invoice.GetValue(key).empty()) errors.push_back(Concat(label, kMissingSuffix));
}

// XML 1.0 cannot carry the C0 controls other than tab, line feed and carriage return, nor
// U+FFFE and U+FFFF. In UTF-8 the C0 controls are single bytes that never occur inside a
// longer sequence, and U+FFFE / U+FFFF are EF BF BE / EF BF BF, each one UTF-16 code unit.
std::size_t CountForbiddenCodeUnits(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) {
      if (byte != '\t' && byte != '\n' && byte != '\r') ++count;
    } else if (byte == 0xEF && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xBF) {
      const auto last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0xBE || last == 0xBF) ++count;
    }
  }
  return count;
}

void AppendPerForbiddenCodeUnit(std::string_view text, std::string_view message,
                                TMessages& errors) {
  for (std::size_t n = CountForbiddenCodeUnits(text); n > 0; --n) errors.emplace_back(message);
}

bool IsSupportedVatCase(const TInvoiceLine& line) {
  return (line.Category == "S" && (line.VatRate == 7 || line.VatRate == 19)) ||
         (line.Category == "E" && line.VatRate == 0);
}

bool IsAcceptedUnitCode(std::string_view code) {
  for (std::string_view accepted : kUnitCodes) {
    if (code == accepted) return true;
  }
  return false;
}

void ValidateParty(const TInvoice& invoice, TMessages& errors, std::string_view party,
                   bool xrechnung) {
  const std::string prefix(party);
  RequireField(invoice, errors, prefix + "_name", Concat(party, kNameLabel));
  RequireField(invoice, errors, prefix + "_street", Concat(party, kStreetLabel));
  RequireField(invoice, errors, prefix + "_city", Concat(party, kCityLabel));
  if (!PostcodePattern().IsMatch(invoice.GetValue(prefix + "_zip"))) {
    errors.push_back(Concat(party, kPostcodeSuffix));
  }
  if (invoice.GetValue(prefix + "_country") != "DE") errors.emplace_back(kDomesticOnlyMessage);
  if (xrechnung && !EmailPattern().IsMatch(invoice.GetValue(prefix + "_email"))) {
    errors.push_back(Concat(party, kPartyEmailSuffix));
  }
}

void ValidateSellerTaxIdentity(const TInvoice& invoice, TMessages& errors) {
  const std::string_view vat = invoice.GetValue("seller_vat");
  const std::string_view tax = invoice.GetValue("seller_tax");
  if (vat.empty() && tax.empty()) errors.emplace_back(kSellerTaxIdMessage);
  if (!vat.empty() && !VatIdPattern().IsMatch(vat)) errors.emplace_back(kVatIdFormMessage);
  // A tax number is no seller identification in the invoice standard: without a VAT
  // identifier the document needs the seller's identifier or legal registration instead.
  if (vat.empty() && !tax.empty() && invoice.GetValue("seller_id").empty() &&
      invoice.GetValue("seller_legal_id").empty()) {
    errors.emplace_back(kSellerIdentifierMessage);
  }
}

void ValidateLine(const TInvoice& invoice, TMessages& errors, const TInvoiceLine& line,
                  std::size_t number) {
  const std::string prefix =
      std::string(kLinePrefix) + std::to_string(number) + std::string(kLinePrefixEnd);
  if (platform::TrimView(line.Description).empty()) {
    errors.push_back(prefix + std::string(kDescriptionMissingMessage));
  }
  if (!IsAcceptedUnitCode(line.UnitCode)) errors.push_back(prefix + std::string(kUnitCodeMessage));
  if (!IsSupportedVatCase(line)) errors.push_back(prefix + std::string(kVatCaseMessage));
  if (line.Category == "E") {
    RequireField(invoice, errors, "exemption_reason", kExemptionReasonLabel);
  }
  // The range check of the line becomes this line's message; nothing else here is guarded.
  try {
    static_cast<void>(line.NetCents());
  } catch (const TRangeError& e) {
    errors.push_back(prefix + e.what());
  }
  AppendPerForbiddenCodeUnit(line.Description, prefix + std::string(kLineControlCharMessage),
                             errors);
}

// The printed gross on the source document is compared to the cent, ties going to the even
// cent (0.005 gives 0 cents, 0.015 gives 2); everywhere else amounts round half up.
Cents CentsTiesToEven(Currency amount) {
  Cents cents = amount / 100;
  const Currency rest = amount % 100;
  const Currency magnitude = rest < 0 ? -rest : rest;
  const Cents away = rest < 0 ? -1 : 1;
  if (magnitude > 50 || (magnitude == 50 && cents % 2 != 0)) cents += away;
  return cents;
}

void ValidateTotals(const TInvoice& invoice, TMessages& errors) {
  // Outside any guard: a tax group above its limit is a failure of the run, not a message.
  if (invoice.NetCents() > kMaxNetCents) errors.emplace_back(kTotalTooLargeMessage);
  const std::string_view expected_gross = invoice.GetValue("expected_gross");
  if (expected_gross.empty()) return;
  try {
    const Cents expected = CentsTiesToEven(ParseAmount(expected_gross));
    if (expected != invoice.GrossCents()) errors.emplace_back(kGrossMismatchMessage);
  } catch (const std::exception& e) {
    errors.push_back(std::string(kExpectedGrossPrefix) + e.what());
  }
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

}  // namespace

bool IsIsoDate(std::string_view text) {
  if (!IsoDatePattern().IsMatch(text)) return false;
  const int year = DigitsValue(text.substr(0, 4));
  const int month = DigitsValue(text.substr(5, 2));
  const int day = DigitsValue(text.substr(8, 2));
  if (year < 1 || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidIban(std::string_view text) {
  std::string iban;
  for (char c : text) {
    if (c == ' ') continue;
    iban.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (!IbanPattern().IsMatch(iban)) return false;
  // MOD 97-10 over the account part followed by country code and check digits, letters
  // standing for two digits each (A = 10 ... Z = 35).
  const std::string rearranged = iban.substr(4) + iban.substr(0, 4);
  int remainder = 0;
  const auto feed = [&remainder](int digit) { remainder = (remainder * 10 + digit) % 97; };
  for (char c : rearranged) {
    if (c >= 'A' && c <= 'Z') {
      const int number = c - 'A' + 10;
      feed(number / 10);
      feed(number % 10);
    } else {
      feed(c - '0');
    }
  }
  return remainder == 1;
}

void TInvoice::Validate(TMessages& errors, bool xrechnung) const {
  errors.clear();
  RequireField(*this, errors, "number", kNumberLabel);
  for (std::string_view key : {"date", "delivery_date", "due_date"}) {
    if (!IsIsoDate(GetValue(key))) errors.push_back(Concat(key, kDateSuffix));
  }
  const std::string_view date = GetValue("date");
  const std::string_view due_date = GetValue("due_date");
  if (IsIsoDate(date) && IsIsoDate(due_date) && due_date < date) {
    errors.emplace_back(kDueBeforeDateMessage);
  }
  for (std::string_view party : {"seller", "buyer"}) ValidateParty(*this, errors, party, xrechnung);
  if (GetValue("currency") != "EUR") errors.emplace_back(kEuroOnlyMessage);
  ValidateSellerTaxIdentity(*this, errors);
  RequireField(*this, errors, "account_name", kAccountNameLabel);
  if (!IsValidIban(GetValue("iban"))) errors.emplace_back(kIbanMessage);
  if (xrechnung) {
    RequireField(*this, errors, "buyer_reference", kBuyerReferenceLabel);
    RequireField(*this, errors, "contact_name", kContactNameLabel);
    RequireField(*this, errors, "contact_phone", kContactPhoneLabel);
    if (!EmailPattern().IsMatch(GetValue("contact_email"))) {
      errors.emplace_back(kContactEmailMessage);
    }
  }
  if (lines_.empty()) errors.emplace_back(kNoLinesMessage);
  if (lines_.size() > kMaxLines) errors.emplace_back(kTooManyLinesMessage);
  for (std::size_t i = 0; i < lines_.size(); ++i) ValidateLine(*this, errors, lines_[i], i + 1);
  for (const std::string& entry : fields_.Lines()) {
    AppendPerForbiddenCodeUnit(entry, kHeaderControlCharMessage, errors);
  }
  if (errors.empty()) ValidateTotals(*this, errors);
}

}  // namespace rechnung
