#ifndef QUITTOR_EXTRACT_CANDIDATE_CHECKS_H_
#define QUITTOR_EXTRACT_CANDIDATE_CHECKS_H_

// Why a candidate that a labelled field rule found is no value: a fragment of a longer
// token, the tail of the word that holds the label, another label, a value from another
// column of the page, the first of a column of values, the reader's own account or the
// address for remittance advice. Such a
// candidate is not taken, so no fragment ever becomes a value that passes validation.

#include <cstddef>
#include <optional>
#include <string_view>

#include "extract/line_kinds.h"

namespace rechnung {

// What a rule's value may be; decides which checks apply.
enum class TValueShape {
  kToken,      // one token without blanks (numbers and references)
  kDate,       // a date in its fixed form
  kAmount,     // a decimal amount
  kCode,       // IBAN, VAT id, phone number, e-mail address
  kRestOfLine  // a name: the rest of the line
};

// A candidate as found in the text: the field key, the shape of its value, where the match
// of the rule starts (at its label) and where the value stands.
struct TCandidate {
  std::string_view key;
  TValueShape shape;
  std::size_t match_start = 0;
  std::size_t value_start = 0;
  std::size_t value_end = 0;
};

// Why a candidate is no value.
enum class TRefusal {
  kInsideLabelWord,     // starts inside the word that holds the label («Kontoinhaberin:»)
  kLabel,               // is itself a label word («Rechnungsdatum»)
  kOnlyPunctuation,     // holds no letter and no digit («:»)
  kCutOff,              // the token goes on after it («026» of «026 812 34567»)
  kTrailingPunctuation, // ends in sentence punctuation («B6100,»)
  kOtherColumn,         // stands below the label in the column left of it
  kColumnOfValues,      // opens a column of values listed after their labels
  kReadersAccount,      // the account a direct debit draws on
  kPaymentAdvice,       // the address that remittance advice is sent to
  kStartsWithLabel,     // opens with a label of its own («Verkäufer: Muster GmbH», «IBAN :»)
  kTwoColumns,          // runs over a column gap into the next column
  kMoreThanOneValue,    // a name with another labelled item after it («Jana Meier, Tel. -14»)
  kSentenceWord,        // a word of the sentence the label stands in («... die Rechnungsnummer an.»)
  kPrecedingInvoice,    // the number of the invoice a credit note or correction refers to
  kUncertainPairing,    // below a label that is not the first of a run of labels
  kUnconfirmedSum,      // a gross below its label that no sum of the page confirms
  // Lines that are no part of an address, and addresses that are another party's.
  kTotalsLine,
  kPaymentSentence,
  kSentence,
  kTableHeader,
  kWebAddress,
  kNoStreet,
  kNoCity,
  kOtherPartysAddress,
  kSwitchboard,         // the firm's number where the contact has one of their own
  kNotLeitwegId         // another reference where the page shows a Leitweg-ID
};

// The reason why the candidate is no value, or std::nullopt when it is one. `text` is the
// whole text the rule searched.
std::optional<TRefusal> CheckCandidate(std::string_view text, const TCandidate& candidate);

// Whether a name holds a labelled item after it («Jana Meier, Tel. -14»).
bool HoldsAnotherLabel(std::string_view value);

// Whether the text before a number's label refers to an earlier invoice («zu Rechnungsnummer»,
// «Korrektur der Rechnungs-Nr.»).
bool RefersToEarlierInvoice(std::string_view before_label);

// Whether the text before an IBAN label names the reader's own account.
bool NamesReadersAccount(std::string_view before_label);

// Whether the text before an e-mail label asks for remittance advice to be sent there.
bool AsksForPaymentAdvice(std::string_view before_label);

// Why a line of that kind is no name, street or city; std::nullopt for TLineKind::kOther.
std::optional<TRefusal> RefusalOfLineKind(TLineKind kind);

// The German reason, the text after key + ": " of the refusal message.
std::string_view RefusalText(TRefusal refusal);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_CANDIDATE_CHECKS_H_
