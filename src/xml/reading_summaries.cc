// The hit lines that name what a reader took, alike for every syntax.
#include <string>

#include "model/messages.h"
#include "platform/text.h"
#include "xml/import_catalogue.h"
#include "xml/invoice_readers.h"

namespace rechnung::reading {
namespace {

// TakePaymentTerms treats a line as a discount tier only if it starts with exactly this text.
constexpr std::string_view kSkontoMarker = "#SKONTO#";

// The value of "NAME=value#" in a Skonto line, or "".
std::string SkontoValue(std::string_view line, std::string_view name) {
  // The key includes the "#" before the name, so in "#SKONTO#TAGE=14#PROZENT=2.00#" one "#" both
  // closes a value and opens the next key. A name inside a longer one is not found.
  const std::string key = "#" + std::string(name) + "=";
  const std::size_t start = line.find(key);
  if (start == std::string_view::npos) return {};
  const std::size_t value_start = start + key.size();
  const std::size_t end = line.find('#', value_start);
  // A value without its closing "#" counts as missing.
  if (end == std::string_view::npos) return {};
  return std::string(line.substr(value_start, end - value_start));
}

}  // namespace

std::string LineSummary(std::size_t position, const TInvoiceLine& line) {
  std::string text = std::string(catalogue::kLinePrefix) + std::to_string(position) + ": " +
                     ShownName(line.Description) + " = " + FormatQuantity(line.Quantity) + " " + line.UnitCode +
                     " x " + FormatQuantity(line.UnitPrice) + ", " + line.Category;
  text += " " + std::to_string(line.VatRate) + " %";
  const std::size_t charges = line.Details().Charges.size();
  if (charges > 0) text += ", " + std::to_string(charges) + " Zu-/Abschläge";
  return text;
}

std::string ChargeSummary(const TAllowanceCharge& charge) {
  std::string text = charge.IsCharge() ? "Zuschlag " : "Abschlag ";
  // A charge without an amount shows "?", which keeps it apart from an amount of zero.
  text += charge.Amount ? FormatQuantity(*charge.Amount) : std::string("?");
  if (!charge.Reason.empty()) text += " (" + ShownName(charge.Reason) + ")";
  if (!charge.Category.empty()) text += ", " + charge.Category;
  if (charge.VatRate) text += " " + std::to_string(*charge.VatRate) + " %";
  return text;
}

std::string PaymentMeansSummary(const TPaymentMeans& means) {
  std::string text = means.Means;
  // Pairs each label with a pointer to its field, so the strings are not copied. Empty fields are
  // skipped, and the comma appears only once something stands before it.
  for (const auto& [label, value] :
       {std::pair{"IBAN ", &means.Iban}, std::pair{"BIC ", &means.Bic}, std::pair{"Kontoinhaber ", &means.AccountName},
        std::pair{"Karte ", &means.CardNumber}, std::pair{"Karteninhaber ", &means.CardHolder},
        std::pair{"Mandat ", &means.MandateReference}, std::pair{"Gläubiger-ID ", &means.CreditorId},
        std::pair{"belastetes Konto ", &means.DebitedIban}}) {
    if (!value->empty()) text += (text.empty() ? "" : ", ") + std::string(label) + ShownName(*value);
  }
  return text;
}

// Tiers count from 0, but the keys number from the second on: 0 gives "skonto", 1 gives "skonto2".
std::string SkontoPrefix(std::size_t tier) { return tier == 0 ? "skonto" : "skonto" + std::to_string(tier + 1); }

std::string NoteSummary(const TNote& note) {
  // Uses the "#subject#text" form that the UBL writer gives its notes.
  const std::string subject = note.Subject.empty() ? std::string() : "#" + note.Subject + "#";
  return ShownName(subject + note.Text);
}

// Splits the text by lines: complete discount lines fill the skonto fields, other marked lines are
// reported, and the rest is joined again as free text without blank lines.
void TakePaymentTerms(TReadContext& context, std::string_view text) {
  std::string own;
  std::size_t tier = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further line feed the end is the text's size, so start moves past it and the loop
    // stops. Empty text takes one harmless pass.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = platform::TrimView(text.substr(start, end - start));
    start = end + 1;
    if (line.substr(0, kSkontoMarker.size()) == kSkontoMarker) {
      const std::string days = SkontoValue(line, "TAGE");
      const std::string percent = SkontoValue(line, "PROZENT");
      // Days and percent are both required, and tiers beyond kSkontoTiers are not stored. Such a
      // line is reported whole below and does not advance the tier.
      if (tier < kSkontoTiers && !days.empty() && !percent.empty()) {
        const std::string prefix = SkontoPrefix(tier);
        context.SetField(prefix + "_days", days);
        context.SetField(prefix + "_percent", percent);
        // The draft names one base, which every tier states.
        const std::string base = SkontoValue(line, "BASISBETRAG");
        // The first tier sets the base; a later one that differs has only its base reported, while
        // its days and percent are kept.
        if (tier == 0) {
          context.SetField("skonto_base", base);
        } else if (base != context.Invoice().GetValue("skonto_base")) {
          context.NotTaken("BT-20 Skonto-Basisbetrag der Stufe " + std::to_string(tier + 1), base);
        }
        ++tier;
        continue;
      }
      context.NotTaken("BT-20 Skonto-Angabe", line);
      continue;
    }
    if (line.empty()) continue;
    if (!own.empty()) own += "\n";
    own += line;
  }
  // Sets nothing when the text held discount lines only.
  context.SetField("payment_terms", own);
}

}  // namespace rechnung::reading
