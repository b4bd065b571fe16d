#include "extract/layout/document_facts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "model/catalogue.h"
#include "model/invoice.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

// Every proposal as key=value, a contradiction as key=?, then every refusal as key:reason.
std::string FactsOf(const std::string& text) {
  const TLayoutPage page(text);
  TFieldProposals proposals;
  ReadDocumentFacts(page, PrecedingInvoices(text), proposals);
  std::string result;
  for (const TFieldProposals::TProposal& proposal : proposals.All()) {
    result += proposal.key + "=" + (proposal.conflict ? "?" : proposal.value) + ";";
  }
  for (const auto& [key, reason] : proposals.Refusals()) result += key + ":" + reason + ";";
  return result;
}

TEST(DocumentFacts, ReadsTheTypeFromTheTitle) {
  struct Case {
    const char* text;
    const char* facts;
  };
  static const Case kCases[] = {
      // A commercial invoice is the default, never stated.
      {"Rechnung Nr. 4711\n", ""},
      {"Handelsrechnung (380) Nr. 471113 vom 13.06.2018\n", ""},
      {"Rechnung gemäß Bestellung vom 01.03.2018.\nTeilrechnung wird nachgereicht\n", ""},  // sentences, no titles
      {"Rechnungskorrektur\nBelegnummer: K-9\n", "type=384;"},
      {"                      RECHNUNGS-KORREKTUR           Seite 1\n", "type=384;"},
      {"Korrekturrechnung Nr. K-2\n", "type=384;"},
      {"Stornorechnung Nr. S-1\n", "type=381;"},
      {"Teilrechnung Nr. 3\n", "type=326;"},
      {"ABSCHLAGSRECHNUNG\n", "type=326;"},
      // A credit note for an earlier invoice, and one the buyer issues for the seller's supply.
      {"Gutschrift Nr. G-5 zu Rechnung Nr. R-4711 vom 01.02.2025\n",
       "type=381;preceding_number=R-4711;preceding_date=2025-02-01;"},
      {"Gutschrift (Selbst ausgestellte Rechnung) Nr. 471102 vom\n05.03.2018\n", "type=389;"},
      {"Gutschrift Nr. 7\nGutschrift im Sinne des § 14 Abs. 2 UStG\n", "type=389;"},
      {"Gutschrift Nr. 7\n",
       "type:Treffer Gutschrift nennt weder die Rechnung, die sie gutschreibt (381), noch ein Gutschriftsverfahren nach "
       "§ 14 Abs. 2 UStG (389), nicht übernommen.;"},
      // Every code of the list a title names plainly; a number that is none is said, not guessed.
      {"  Baurechnung (204) Nr. 181301674 vom 25.04.2018\n", "type=204;"},
      {"Vorauszahlungsrechnung Nr. 12\n", "type=386;"},
      {"Rechnung (123) Nr. 12\n",
       "type:Treffer 123 (Rechnung) ist eine Dokumentart, die der Entwurf nicht hält, nicht übernommen.;"},
      // Two kinds at once.
      {"Teilrechnung Nr. 3\nStornorechnung Nr. 4\n", "type=?;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.facts, FactsOf(c.text));
  }
}

TEST(DocumentFacts, ReadsThePeriodAndTheCurrency) {
  struct Case {
    const char* text;
    const char* facts;
  };
  static const Case kCases[] = {
      {"Leistungszeitraum: 01.03.2025 - 31.03.2025\n", "period_start=2025-03-01;period_end=2025-03-31;"},
      {"Abrechnungszeitraum:                 15.09.2013 bis 30.09.2013\n", "period_start=2013-09-15;period_end=2013-09-30;"},
      {"Abrechnungszeitraum\nMärz 2025\n", ""},  // a value on the next line is not read
      {"Leistungsmonat: März 2025\n", "period_start=2025-03-01;period_end=2025-03-31;"},
      {"Abrechnungsmonat: 02/2024\n", "period_start=2024-02-01;period_end=2024-02-29;"},
      {"wird der Beitrag für den Zeitraum vom 06.12.2013 bis zum 06.12.2014 berechnet\n",
       "period_start=2013-12-06;period_end=2014-12-06;"},
      {"Leistungszeitraum: 10.03.2025 bis 10.03.2025\n", ""},  // one day: the delivery date
      {"Leistungszeitraum: 31.03.2025 - 01.03.2025\n", ""},    // ends before it starts
      {"Abrechnungszeitraum KW 36\n", ""},
      // Amounts in another currency, its label, and two currencies at once.
      {"Summe netto    1.200,00 CHF\nGesamtbetrag   1.296,00 CHF\n", "currency=CHF;"},
      {"Total: £ 120,00\n", "currency=GBP;"},
      {"Währung:   USD\n", "currency=USD;"},
      {"Rechnungswährung : EUR\nGesamtbetrag 1.190,00 €\n", ""},
      {"Gesamtbetrag 1.190,00 EUR\n(entspricht 1.100,00 CHF)\n", "currency=?;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.facts, FactsOf(c.text));
  }
}

// The types the extraction proposes are exactly those validation lets a draft hold.
TEST(DocumentFacts, ProposesOnlyTypesADraftHolds) {
  for (const char* code : {"380", "381", "384", "326", "389", "204", "386", "387", "325", "999"}) {
    SCOPED_TRACE(code);
    TInvoice invoice;
    invoice.SetVersion(2);
    invoice.SetValue("type", code);
    TMessages errors;
    invoice.Validate(errors, TFormat::kZugferd);
    const bool accepted = std::find(errors.begin(), errors.end(), catalogue::kDocumentType) == errors.end();
    EXPECT_EQ(accepted, DraftHoldsDocumentType(code));
  }
}

}  // namespace
}  // namespace rechnung
