/*
 * Runs page texts through ReadPaymentTermsOfPage and compares every proposal it makes for skonto
 * and the payment terms sentence. Each text becomes a layout page, the reader fills an empty
 * TFieldProposals, and TermsOf flattens that set into one string. A case therefore fixes the keys,
 * their values and their order at once, and an empty expectation means that nothing at all was
 * proposed.
 */
#include "extract/layout/payment_terms.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

// A key in conflict is written as "?", which keeps a contradiction apart from silence: two
// different terms sentences give "payment_terms=?;", while two percentages for one period propose
// nothing and give "".
std::string TermsOf(const std::string& text) {
  const TLayoutPage page(text);
  TFieldProposals proposals;
  ReadPaymentTermsOfPage(page, proposals);
  std::string result;
  for (const TFieldProposals::TProposal& proposal : proposals.All()) {
    result += proposal.key + "=" + (proposal.conflict ? "?" : proposal.value) + ";";
  }
  return result;
}

// Percentages come out with a decimal point, so "1,5 %" becomes 1.5. The 30 days of "30 Tagen
// netto" are the net period and must not end up in skonto_days.
TEST(PaymentTerms, ReadsSkontoInTheWaysInvoicesWriteIt) {
  struct Case {
    const char* text;
    const char* terms;
  };
  static const Case kCases[] = {
      {"Bei Zahlung innerhalb von 10 Tagen gewähren wir 2 % Skonto.\n",
       "skonto_days=10;skonto_percent=2;"},
      {"2 % Skonto bei Zahlung innerhalb von 10 Tagen\n", "skonto_days=10;skonto_percent=2;"},
      {"Skontovereinbarung: 2% bei Zahlung innerhalb 10 Tagen nach Rechnungsdatum\n",
       "skonto_days=10;skonto_percent=2;"},
      {"Zahlbar innerhalb 30 Tagen netto bis 04.04.2018, 3% Skonto innerhalb 10 Tagen bis 15.03.2018\n",
       "skonto_days=10;skonto_percent=3;"
       "payment_terms=Zahlbar innerhalb 30 Tagen netto bis 04.04.2018, 3% Skonto innerhalb 10 Tagen bis 15.03.2018;"},
      // Two tiers, and a sentence that runs on to the next line in reading order.
      {"Zahlungsbedingung: Innerhalb von 10 Tagen 3% Skonto, innerhalb von 30 Tagen 1,5 % Skonto\n",
       "skonto_days=10;skonto_percent=3;skonto2_days=30;skonto2_percent=1.5;"
       "payment_terms=Innerhalb von 10 Tagen 3% Skonto, innerhalb von 30 Tagen 1,5 % Skonto;"},
      {"Zahlbar innerhalb 30 Tagen netto bis 04.04.2018, 3%\nSkonto innerhalb 10 Tagen bis 15.03.2018\nBankverbindung\n",
       "skonto_days=10;skonto_percent=3;"
       "payment_terms=Zahlbar innerhalb 30 Tagen netto bis 04.04.2018, 3% Skonto innerhalb 10 Tagen bis 15.03.2018;"},
      // A percentage no draft holds, a date in place of days, two percentages for one period.
      {"2,125 % Skonto innerhalb 10 Tagen\n", ""},
      {"Bis zum 06.09.2026 erhalten Sie 2,000 % Skonto\n", ""},
      {"2 % Skonto innerhalb 10 Tagen\n3 % Skonto innerhalb 10 Tagen\n", ""},
      {"Skontoabzüge werden nicht akzeptiert.\n", ""},
  };
  // The cases carry no name, so the trace prints the text itself.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.terms, TermsOf(c.text));
  }
}

// A label before the colon is not part of the value, and a label with nothing after it proposes
// nothing. The sentence keeps its own full stop, but what follows about another matter is cut off.
TEST(PaymentTerms, TakesTheTermsSentenceWhereItSaysMoreThanTheDueDate) {
  struct Case {
    const char* text;
    const char* terms;
  };
  static const Case kCases[] = {
      {"Zahlbar innerhalb 14 Tagen ohne Abzug.\n", "payment_terms=Zahlbar innerhalb 14 Tagen ohne Abzug.;"},
      {"Zahlbar sofort rein netto\n", "payment_terms=Zahlbar sofort rein netto;"},
      {"Zahlungsbedingungen: 30 Tage netto\n", "payment_terms=30 Tage netto;"},
      // What the first version writes itself, and the next sentence that is about something else.
      {"Zahlbar ohne Abzug bis 14.12.2026.\n", ""},
      {"Zahlbar ohne Abzug, fällig am 14.12.2026. Bitte geben Sie die Rechnungsnummer an.\n", ""},
      {"Zahlbar innerhalb 30 Tagen netto. Bitte geben Sie die Rechnungsnummer an.\n",
       "payment_terms=Zahlbar innerhalb 30 Tagen netto.;"},
      {"Zahlungsbedingungen:\n", ""},
      {"Zahlbar innerhalb 14 Tagen.\nZahlbar innerhalb 30 Tagen.\n", "payment_terms=?;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.terms, TermsOf(c.text));
  }
}

}  // namespace
}  // namespace rechnung
