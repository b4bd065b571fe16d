// The page built from a draft or a received document in memory: what heads it, what it shows
// of the draft's values and amounts, and that nothing of the input becomes markup.
#include "view/view_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "view/html_writer.h"
#include "xml/invoice_import.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using testing::HasSubstr;
using testing::Not;

// Wraps a draft as the page's input, giving the three attachment lists one blank entry per
// attachment so that they run parallel to it. The invoice is moved last because the sizes are
// still read from it.
TViewSource DraftSource(TInvoice invoice) {
  TViewSource source;
  source.attachment_names.resize(invoice.Attachments().size());
  source.attachment_sizes.resize(invoice.Attachments().size());
  source.attachment_problems.resize(invoice.Attachments().size());
  source.invoice = std::move(invoice);
  return source;
}

// One draft is checked against both formats, and each has its own line in the notices. The values
// appear in display form: the ISO date turned round, the IBAN in groups of four, and the unit in
// the plural because 1.5 is not exactly one.
TEST(ViewPage, DraftThatPassesShowsBothChecksPassedAndItsAmounts) {
  const std::string page = BuildViewPage(DraftSource(MinimalXRechnungDraft()));
  EXPECT_THAT(page, HasSubstr("<section class=\"notices passed\">"));
  EXPECT_THAT(page, HasSubstr("<p>XRechnung: Prüfung bestanden</p>"));
  EXPECT_THAT(page, HasSubstr("<p>ZUGFeRD (EN 16931): Prüfung bestanden</p>"));
  EXPECT_THAT(page, HasSubstr("<span class=\"number\" title=\"BT-1 Rechnungsnummer\">R-1</span>"));
  EXPECT_THAT(page, HasSubstr("<dd title=\"BT-2 Rechnungsdatum\">15.03.2024</dd>"));
  // 1.5 hours at 80.00: net 120.00, VAT 22.80, due 142.80.
  EXPECT_THAT(page, HasSubstr("<span title=\"BT-129 Menge\">1,5</span> <span title=\"BT-130 Einheit\">Stunden</span>"));
  EXPECT_THAT(page, HasSubstr("<td class=\"amount\" title=\"BT-131 Nettobetrag der Position\">120,00 €</td>"));
  EXPECT_THAT(page, HasSubstr("<td class=\"amount\" title=\"BT-115 Zahlbetrag\">142,80 €</td>"));
  EXPECT_THAT(page, HasSubstr("<dd title=\"BT-84 IBAN des Zahlungskontos\">DE89 3704 0044 0532 0130 00</dd>"));
  EXPECT_THAT(page, HasSubstr("<dd title=\"BT-20 Zahlungsbedingungen\">Zahlbar ohne Abzug bis 30.04.2024</dd>"));
}

TEST(ViewPage, DraftThatFailsListsCheckMessagesPerFormat) {
  TInvoice draft = MinimalZugferdDraft();
  // An empty number breaks a rule that both formats share, so neither may report a pass. The
  // ZUGFeRD line also pins the singular "1 Meldung" for a count of one.
  draft.SetValue("number", "");
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  EXPECT_THAT(page, HasSubstr("<section class=\"notices failed\">"));
  // ZUGFeRD misses the number only; XRechnung also its own mandatory data.
  EXPECT_THAT(page, HasSubstr("<p>ZUGFeRD (EN 16931): 1 Meldung</p><ul><li>Rechnungsnummer fehlt.</li></ul>"));
  EXPECT_THAT(page, HasSubstr("<li>Käuferreferenz / bei Behörden Leitweg-ID (BT-10) fehlt.</li>"));
  EXPECT_THAT(page, Not(HasSubstr("Prüfung bestanden")));
}

TEST(ViewPage, DraftThatCannotBeSettledIsShownWithoutAmounts) {
  TInvoice draft = MinimalZugferdDraft();
  // Zero lies just outside the permitted range, so no totals can be worked out. The page is still
  // built: the line shows a dash for its net amount, a sentence replaces the totals, and BT-115
  // must not occur at all. The message's own comparison signs arrive escaped.
  draft.Lines()[0].Quantity = 0;
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  EXPECT_THAT(page, HasSubstr("<li>Position 1: Menge muss &gt; 0 und &lt;= 100000, Preis 0 bis 100000 sein.</li>"));
  EXPECT_THAT(page, HasSubstr("title=\"BT-131 Nettobetrag der Position\">–</td>"));
  EXPECT_THAT(page, HasSubstr("Die Summen sind nicht berechenbar"));
  EXPECT_THAT(page, Not(HasSubstr("BT-115")));
}

TEST(ViewPage, VersionOneDraftShowsNoKeyOfTheSecondVersion) {
  TInvoice draft = MinimalZugferdDraft();
  // The draft gets these keys without a call to SetVersion(2), so they are stored but must not
  // take effect: payment means 59 still shows as 58, type 381 still as a plain invoice, and the
  // BIC nowhere.
  SetFields(draft, {{"payment_means", "59"}, {"bic", "COBADEFFXXX"}, {"type", "381"}});
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  EXPECT_THAT(page, HasSubstr("SEPA-Überweisung (58)"));
  EXPECT_THAT(page, HasSubstr("<span title=\"BT-3 Art der Rechnung\">Rechnung</span>"));
  EXPECT_THAT(page, Not(HasSubstr("COBADEFFXXX")));
}

TEST(ViewPage, SkontoInPlainGermanWithTheAmountToPay) {
  TInvoice draft = MinimalZugferdDraft();
  draft.SetVersion(2);
  // "010" must be read as decimal ten despite its leading zero, and the single day of the third
  // step calls for "1 Tag" instead of "Tagen".
  SetFields(draft, {{"skonto_days", "010"}, {"skonto_percent", "2"}, {"skonto2_days", "30"}, {"skonto2_percent", "1.5"},
                    {"skonto3_days", "1"}, {"skonto3_percent", "3"}});
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  // Due 142.80: 2 % is 2.856, rounded 2.86; 1.5 % is 2.142, rounded 2.14.
  EXPECT_THAT(page, HasSubstr(">2 % Skonto bei Zahlung innerhalb von 10 Tagen: 139,94 €</dd>"));
  // The amount shown is what remains to be paid, not the discount: 142.80 less 2.14 is 140.66,
  // just as 142.80 less 2.86 gives 139.94 in the first step.
  EXPECT_THAT(page, HasSubstr(">1,5 % Skonto bei Zahlung innerhalb von 30 Tagen: 140,66 €</dd>"));
  // 3 % is 4.284, rounded 4.28.
  EXPECT_THAT(page, HasSubstr(">3 % Skonto bei Zahlung innerhalb von 1 Tag: 138,52 €</dd>"));
  // The plain due date stays beside the discounts, for a buyer who uses none of them.
  EXPECT_THAT(page, HasSubstr(">Zahlbar bis 30.04.2024</dd>"));
}

TEST(ViewPage, VersionTwoAmountsChargesAndBreakdown) {
  const std::string page = BuildViewPage(DraftSource(Version2CreditNoteDraft()));
  EXPECT_THAT(page, HasSubstr("<span title=\"BT-3 Art der Rechnung\">Gutschrift</span>"));
  // The text stops after the blank, so the amount is fixed here but not its currency.
  EXPECT_THAT(page, HasSubstr("title=\"BT-115 Zahlbetrag\">1.184,32 "));
  EXPECT_THAT(page, HasSubstr("<th>Bereits gezahlt</th>"));
  EXPECT_THAT(page, HasSubstr("<th>Rundung</th>"));
  EXPECT_THAT(page, HasSubstr("title=\"BT-118 USt-Kategorie\">Steuerschuldnerschaft des Leistungsempfängers (AE)"));
  EXPECT_THAT(page, HasSubstr("<td title=\"BT-97 Grund des Nachlasses\">"));
}

TEST(ViewPage, LineShowsItsOwnIdentifierAndItsItemTerms) {
  const std::string page = BuildViewPage(DraftSource(LineTermsDraft()));
  // Each part is searched for on its own, so the order of the details is not fixed. Parts that
  // begin with ">" leave the title attribute before them open. The description shows that item
  // text is escaped, and the first two identifiers that they are free text and need not be
  // numbers.
  for (const char* part : {
           "<td class=\"position\" title=\"BT-126 Positionsnummer\">1.1</td>",
           "<div class=\"detail\" title=\"BT-154 Artikelbeschreibung\">Gruppe &lt;XY&gt; &amp; Z</div>",
           ">Artikelnummer des Käufers 5034</div>",
           ">Artikelkennung 4000001123452 (Schema 0160)</div>",
           ">Klassifizierung 0721-880X (Schema IB)</div>",
           ">Klassifizierung 8703 (Schema HS Version 2022)</div>",
           "<div class=\"detail\" title=\"BT-160 Artikelattribut\">Leistung: 90 kW</div>",
           ">Ursprungsland AT</div>",
           ">Objekt ANG987654321 (Schema ABZ)</div>",
           ">Buchungsreferenz KST 4711</div>",
           "<td class=\"position\" title=\"BT-126 Positionsnummer\">SZ300540</td>",
           // The third line has no identifier of its own: its position.
           "<td class=\"position\" title=\"BT-126 Positionsnummer\">3</td>",
       }) {
    EXPECT_THAT(page, HasSubstr(part));
  }
}

TEST(ViewPage, EveryMeansOfPaymentWithItsData) {
  TInvoice draft = CardDraft();
  TPaymentMeans transfer;
  transfer.Means = "58";
  transfer.Iban = "DE02120300000000202051";
  transfer.AccountName = "Zweitkonto";
  // The card from CardDraft stays the first means of payment and the transfer is added behind it;
  // both must show, so the page has to go through the whole list.
  draft.MorePaymentMeans().push_back(transfer);
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  EXPECT_THAT(page, HasSubstr("title=\"BT-87 Kartennummer (letzte Ziffern)\">"));
  // These literals join into one string, so the three entries must follow each other directly and
  // in this order. That ties the account holder and IBAN to the transfer and not to the card.
  EXPECT_THAT(page, HasSubstr("<dd title=\"BT-81 Zahlungsart\">SEPA-Überweisung (58)</dd>"
                              "<dt>Kontoinhaber</dt><dd title=\"BT-85 Kontoinhaber\">Zweitkonto</dd>"
                              "<dt>IBAN</dt><dd title=\"BT-84 IBAN des Zahlungskontos\">DE02 1203 0000 0000 2020 51</dd>"));
}

TEST(ViewPage, ReceivedDocumentShowsOnlyTheHitsThatMatter) {
  // Writing the draft as XML and reading it back gives an invoice that really went through the
  // import. The hits below are set by hand, so the test does not depend on what the import
  // reports.
  TImportedInvoice imported = ImportInvoiceXml(BuildInvoiceXml(MinimalXRechnungDraft(), TFormat::kXRechnung));
  TViewSource source;
  // This flag brings the heading for received invoices, and no check results may appear with it:
  // the last expectation rules out the word "Prüfung" anywhere on the page.
  source.received = true;
  source.invoice = std::move(imported.invoice);
  // One hit of each kind: the syntax line becomes the paragraph, the plain "number = R-1" is
  // dropped, and the value not taken over and the deviating total become list items in their given
  // order.
  source.hits = {"Syntax: CII, Profil (BT-24): x", "number = R-1 [aus XML]",
                 "Nicht übernommen: BT-22 Bemerkung (a/b) = <b>", "Summe weicht ab: BT-115 im XML 1.00, berechnet 2.00"};
  const std::string page = BuildViewPage(source);
  EXPECT_THAT(page, HasSubstr("<h2>Empfangene Rechnung</h2><p>Syntax: CII, Profil (BT-24): x</p>"
                              "<ul><li>Nicht übernommen: BT-22 Bemerkung (a/b) = &lt;b&gt;</li>"
                              "<li>Summe weicht ab: BT-115 im XML 1.00, berechnet 2.00</li></ul>"));
  EXPECT_THAT(page, Not(HasSubstr("[aus XML]")));
  EXPECT_THAT(page, Not(HasSubstr("Prüfung")));
}

TEST(ViewPage, InputTextNeverBecomesMarkup) {
  // Made to break out of each place it may land in: tags for element content, both kinds of quotes
  // for attribute values, and a closing cell followed by a link for the tables.
  const std::string payload = "<script>alert(1)</script>\"'&</td><a href=\"javascript:alert(2)\">x</a>";
  TInvoice draft = MinimalZugferdDraft();
  draft.SetVersion(2);
  for (const char* key : {"number", "seller_name", "buyer_name", "note", "payment_terms", "iban", "buyer_reference"}) {
    draft.SetValue(key, payload);
  }
  draft.Lines()[0].Description = payload;
  draft.Lines()[0].UnitCode = payload;
  const std::string page = BuildViewPage(DraftSource(std::move(draft)));
  // The page has no script or link of its own here, so either of these could come only from the
  // payload.
  EXPECT_THAT(page, Not(HasSubstr("<script")));
  EXPECT_THAT(page, Not(HasSubstr("<a ")));
  EXPECT_THAT(page, Not(HasSubstr("</td><a")));
  // Without this the test would also pass if the page simply left the values out. The title is
  // checked separately because it carries the invoice number outside the body.
  EXPECT_THAT(page, HasSubstr(html::HtmlEscape(payload)));
  EXPECT_THAT(page, HasSubstr("<title>Rechnung " + html::HtmlEscape(payload) + "</title>"));
}

}  // namespace
}  // namespace rechnung
