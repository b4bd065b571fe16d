// The second draft version's further header terms: the VAT point, the schemes of identifiers
// and references, and the invoice notes with their subjects.
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/reading_faults.h"
#include "model/validation.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

// A scheme qualifies its identifier: alone it states nothing.
struct TSchemedIdentifier {
  // Both keys are field names passed to `Field()`. The scheme's key also opens the messages, so
  // changing it changes their text.
  std::string_view id_key;
  std::string_view scheme_key;
  // `CheckSchemes` calls this pointer without a null test, so a row has to name a function.
  bool (*in_list)(std::string_view code);
  std::string_view list_suffix;
};

// A row here is enough to have a pair checked. Nothing ties the list function to its suffix, so
// the two have to be chosen together: `IsIcdCode` goes with `kIcdSuffix`,
// `IsObjectIdentifierScheme` with `kObjectSchemeSuffix`.
constexpr TSchemedIdentifier kSchemedIdentifiers[] = {
    {"seller_legal_id", "seller_legal_id_scheme", IsIcdCode, catalogue::kIcdSuffix},
    {"payee_id", "payee_id_scheme", IsIcdCode, catalogue::kIcdSuffix},
    {"payee_legal_id", "payee_legal_id_scheme", IsIcdCode, catalogue::kIcdSuffix},
    {"delivery_location_id", "delivery_location_id_scheme", IsIcdCode, catalogue::kIcdSuffix},
    {"object_id", "object_id_scheme", IsObjectIdentifierScheme, catalogue::kObjectSchemeSuffix},
};

// The three tests are independent and both fields may be absent. A malformed date beside an
// unknown code therefore gives three messages: one for the date, one for the code and one for
// stating both.
void CheckTaxPoint(const TRuleContext& context) {
  const std::string_view date = context.Field("tax_point_date");
  const std::string_view code = context.Field("tax_point_code");
  if (!date.empty() && !IsIsoDate(date)) context.Add(std::string("tax_point_date") + std::string(catalogue::kDateSuffix));
  if (!code.empty() && !IsTaxPointCode(code)) context.Add(catalogue::kTaxPointCode);
  if (!date.empty() && !code.empty()) context.Add(catalogue::kTaxPointDateAndCode);
}

void CheckSchemes(const TRuleContext& context) {
  for (const TSchemedIdentifier& identifier : kSchemedIdentifiers) {
    const std::string_view scheme = context.Field(identifier.scheme_key);
    // An identifier without a scheme passes here, since the scheme alone triggers the tests below.
    if (scheme.empty()) continue;
    const std::string key(identifier.scheme_key);
    // No `else` joins this test to the next: an unknown scheme without its identifier is reported
    // twice, under the same key.
    if (!identifier.in_list(scheme)) context.Add(key + std::string(identifier.list_suffix));
    if (context.Field(identifier.id_key).empty()) context.Add(key + std::string(catalogue::kSchemeWithoutIdSuffix));
  }
}

// XRechnung states the same draft in CII and in UBL, whose rules know fewer subjects.
bool IsSubjectOfFormat(std::string_view subject, TFormat format) {
  // The general list comes first and binds all formats. Under the XRechnung rules a subject has to
  // be in the UBL list as well, even if the invoice is written as CII.
  if (!IsNoteSubjectCode(subject)) return false;
  return !HasXRechnungRules(format) || IsUblNoteSubjectCode(subject);
}

void CheckNotes(const TRuleContext& context) {
  const std::vector<TNote>& notes = context.invoice.Notes();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const TNote& note = notes[i];
    // Messages count notes from one, so `notes[0]` is reported as note 1.
    const std::string prefix =
        std::string(catalogue::kNotePrefix) + std::to_string(i + 1) + std::string(catalogue::kLinePrefixEnd);
    ReportUnknownMembers(context, note.UnknownMembers, prefix);
    for (std::string_view text : {std::string_view(note.Text), std::string_view(note.Subject)}) {
      AddPerForbiddenCodeUnit(context, text, prefix + std::string(catalogue::kLineControlChar));
    }
    // A member that could not be read has been reported already.
    const auto read = [&note](std::string_view member) { return !HasReadingFault(note.ReadingFaults, member); };
    // A note has to have a text, while its subject may be empty. The text is compared untrimmed,
    // so one made of blanks counts as present.
    if (read("text") && note.Text.empty()) context.Add(prefix + std::string(catalogue::kNoteTextMissing));
    if (read("subject") && !note.Subject.empty() && !IsSubjectOfFormat(note.Subject, context.format)) {
      context.Add(prefix + std::string(catalogue::kNoteSubject));
    }
  }
}

}  // namespace

void CheckHeaderTerms(const TRuleContext& context) {
  CheckTaxPoint(context);
  CheckSchemes(context);
  CheckNotes(context);
}

}  // namespace rechnung::validation
