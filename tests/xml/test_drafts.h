#ifndef QUITTOR_TESTS_XML_TEST_DRAFTS_H_
#define QUITTOR_TESTS_XML_TEST_DRAFTS_H_

// Drafts that pass validation, for the tests of the documents written from them.

#include <optional>
#include <string>

#include "model/invoice.h"
#include "model/make_line.h"

namespace rechnung {

// The smallest draft ZUGFeRD accepts: 1.5 hours at 80.00, net 120.00, VAT 22.80.
inline TInvoice MinimalZugferdDraft() {
  TInvoice draft;
  const char* const kFields[][2] = {
      {"number", "R-1"},
      {"date", "2024-03-15"},
      {"delivery_date", "2024-03-14"},
      {"due_date", "2024-04-30"},
      {"seller_name", "Müller & Söhne"},
      {"seller_street", "Hauptstraße 1"},
      {"seller_zip", "10115"},
      {"seller_city", "Berlin"},
      {"buyer_name", "Beispiel AG"},
      {"buyer_street", "Ring 2"},
      {"buyer_zip", "80331"},
      {"buyer_city", "München"},
      {"seller_vat", "DE123456789"},
      {"account_name", "Müller & Söhne"},
      {"iban", "de89 3704 0044 0532 0130 00"},
  };
  for (const auto& field : kFields) draft.SetValue(field[0], field[1]);
  draft.Lines().push_back(MakeLine("Beratung <vor Ort>", 15000, 800000));
  return draft;
}

// The smallest draft XRechnung accepts: the same with what XRechnung requires on top.
inline TInvoice MinimalXRechnungDraft() {
  TInvoice draft = MinimalZugferdDraft();
  draft.SetValue("seller_email", "rechnung@mueller.example");
  draft.SetValue("buyer_email", "eingang@beispiel.example");
  draft.SetValue("buyer_reference", "04011000-12345-67");
  draft.SetValue("contact_name", "Erika Muster");
  draft.SetValue("contact_phone", "+49 30 1234567");
  draft.SetValue("contact_email", "erika@mueller.example");
  return draft;
}

// Every field a version 1 draft can hold, texts that need escaping, three lines in two VAT
// groups (19 % and exempt) in the order S, E, S.
inline TInvoice FullXRechnungDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetValue("number", "R&D-2024/'7'");
  draft.SetValue("note", "Zeile 1\nZeile 2 & \"mehr\"");
  draft.SetValue("order_reference", "B-77 <eilt>");
  draft.SetValue("seller_tax", "12/345/67890");
  draft.SetValue("seller_id", "LIEF-4711");
  draft.SetValue("seller_legal_id", "HRB 12345, Amtsgericht Berlin");
  draft.SetValue("exemption_reason", "Steuerfrei nach § 4 Nr. 21 UStG");
  draft.Lines().push_back(MakeLine("Schulung", 10000, 1200000, "E", 0));
  TInvoiceLine cable = MakeLine("Kabel 'NYM' & Dosen", 25000, 33333);
  cable.UnitCode = "MTR";
  draft.Lines().push_back(cable);
  return draft;
}

inline TAllowanceCharge MakeCharge(const char* kind, std::optional<Currency> amount, const char* reason,
                                   const char* reason_code) {
  TAllowanceCharge charge;
  charge.Kind = kind;
  charge.Amount = amount;
  charge.Reason = reason;
  charge.ReasonCode = reason_code;
  return charge;
}

inline void SetFields(TInvoice& draft, std::initializer_list<std::pair<const char*, const char*>> fields) {
  for (const auto& [key, value] : fields) draft.SetValue(key, value);
}

// A version 2 credit note with the first half of the second version's data: preceding invoice,
// period, a currency other than the VAT accounting one, a buyer abroad with its VAT identifier,
// three groups (AE, E and S 19 %) with exemption codes, every member a line can have, a
// percentage allowance and a charge on the document, prepaid and rounding amounts, a delivery
// address. Lines net 95.00, 120.00 and 833.33 (250 m at 333.33 per 100 m); the document
// allowance is 2 % of 833.33 (16.67), the charge 7.50; VAT 155.17 on 816.66; due 1184.32.
inline TInvoice Version2CreditNoteDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  SetFields(draft, {{"number", "G-7"}, {"type", "381"}, {"preceding_number", "R-2024-0815"},
                    {"preceding_date", "2024-02-29"}, {"period_start", "2024-02-01"}, {"period_end", "2024-02-29"},
                    {"currency", "CHF"}, {"tax_currency", "EUR"}, {"tax_in_tax_currency", "161.22"},
                    {"buyer_country", "AT"}, {"buyer_zip", "1010"}, {"buyer_city", "Wien"},
                    {"buyer_vat", "ATU12345678"}, {"exemption_code_ae", "VATEX-EU-AE"},
                    {"exemption_reason", "Steuerfrei nach § 4 Nr. 21 UStG"}, {"exemption_code_e", "VATEX-EU-132-1I"},
                    {"prepaid", "10"}, {"rounding", "-0.01"}, {"delivery_name", "Lager <Wien>"},
                    {"delivery_street", "Lagerweg 1"}, {"delivery_zip", "1010"}, {"delivery_city", "Wien"},
                    {"delivery_country", "AT"}});
  draft.Lines().clear();
  TInvoiceLine service = MakeLine("Wartung", 20000, 500000, "AE", 0);
  TLineDetails& details = service.MutableDetails();
  details.ItemId = "W-1";
  details.Note = "Fernwartung & Vor-Ort";
  details.OrderLine = "3";
  details.PeriodStart = "2024-02-05";
  details.PeriodEnd = "2024-02-20";
  details.GrossPrice = 550000;
  TAllowanceCharge loyalty = MakeCharge("allowance", std::nullopt, "Treue", "95");
  loyalty.Percent = 100000;
  loyalty.Base = 1000000;
  details.Charges.push_back(loyalty);
  details.Charges.push_back(MakeCharge("charge", 50000, "Anfahrt", ""));
  draft.Lines().push_back(service);
  draft.Lines().push_back(MakeLine("Schulung", 10000, 1200000, "E", 0));
  TInvoiceLine cable = MakeLine("Kabel", 2500000, 3333300);
  cable.UnitCode = "MTR";
  cable.MutableDetails().PriceQuantity = 1000000;
  draft.Lines().push_back(cable);
  TAllowanceCharge discount = MakeCharge("allowance", std::nullopt, "Mengenrabatt", "");
  discount.Percent = 20000;
  discount.Base = 8333300;
  discount.Category = "S";
  discount.VatRate = 19;
  draft.Charges().push_back(discount);
  TAllowanceCharge freight = MakeCharge("charge", 75000, "Fracht", "FC");
  freight.Category = "AE";
  freight.VatRate = 0;
  draft.Charges().push_back(freight);
  return draft;
}

// A version 2 draft with a line at 19 % (120.00) and one at 7 % (49.90), and a 3 % allowance
// on every VAT group: 3.60 of the first, 1.50 (1.497) of the second.
inline TInvoice PercentOfEveryGroupDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  draft.Lines().push_back(MakeLine("Fachbuch", 10000, 499000, "S", 7));
  TAllowanceCharge loyalty = MakeCharge("allowance", std::nullopt, "Treuerabatt", "");
  loyalty.Percent = 30000;
  draft.Charges().push_back(loyalty);
  return draft;
}

// The folder of the files the drafts below attach.
inline std::string AttachmentFolder() { return std::string(QUITTOR_TEST_DATA) + "/attachments"; }

// A version 2 invoice with the second half of the second version's data: second street lines,
// identifiers with schemes, electronic addresses in place of the e-mails, contract, project and
// accounting references, a delivery place, a tax representative, a payee, a credit transfer
// with BIC, a payment reference, own payment terms with two Skonto tiers, an embedded file and
// an external document.
inline TInvoice SecondHalfDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  draft.SetFolder(AttachmentFolder());
  SetFields(draft, {{"seller_street2", "Hinterhaus"}, {"buyer_street2", "Postfach 12"},
                    {"seller_id", "4000001123452"}, {"seller_id_scheme", "0088"}, {"buyer_id", "4000001000005"},
                    {"buyer_id_scheme", "0088"}, {"seller_endpoint", "DE123456789"},
                    {"seller_endpoint_scheme", "9930"}, {"buyer_endpoint", "04011000-12345-67"},
                    {"buyer_endpoint_scheme", "0204"}, {"contract_reference", "V-12"},
                    {"project_reference", "PRJ-7"}, {"buyer_accounting_reference", "KST 4711"},
                    {"delivery_location_id", "LAGER-3"}, {"delivery_street", "Kai 1"},
                    {"delivery_street2", "Rampe 2"}, {"delivery_zip", "20095"}, {"delivery_city", "Hamburg"},
                    {"delivery_country", "DE"}, {"taxrep_name", "Steuerkanzlei Nord"},
                    {"taxrep_street", "Kaiserstraße 5"}, {"taxrep_zip", "60311"},
                    {"taxrep_city", "Frankfurt am Main"}, {"taxrep_country", "DE"}, {"taxrep_vat", "DE987654321"},
                    {"payee_name", "Factoring & Co"}, {"payee_id", "F-77"}, {"payee_legal_id", "HRB 999"},
                    {"payment_means", "30"}, {"bic", "COBADEFFXXX"}, {"payment_reference", "VWZ R-1"},
                    {"payment_terms", "Zahlbar innerhalb von 30 Tagen."}, {"skonto_days", "014"},
                    {"skonto_percent", "2"}, {"skonto_base", "100"}, {"skonto2_days", "30"},
                    {"skonto2_percent", "1,5"}});
  TAttachment file;
  file.File = "stundennachweis.pdf";
  file.Mime = "application/pdf";
  file.Description = "Stundennachweis";
  draft.Attachments().push_back(file);
  TAttachment link;
  link.Uri = "https://example.org/b?x=1&y=2";
  link.Id = "F-1";
  draft.Attachments().push_back(link);
  return draft;
}

// SecondHalfDraft paid by SEPA direct debit: mandate, creditor and debited account.
inline TInvoice DirectDebitDraft() {
  TInvoice draft = SecondHalfDraft();
  SetFields(draft, {{"payment_means", "59"}, {"iban", ""}, {"account_name", ""}, {"bic", ""},
                    {"mandate_reference", "M-1"}, {"creditor_id", "de98 zzz0 9999 9999 99"},
                    {"debited_iban", "de02 1203 0000 0000 2020 51"}});
  return draft;
}

// SecondHalfDraft paid by card: the card's last digits and its holder.
inline TInvoice CardDraft() {
  TInvoice draft = SecondHalfDraft();
  SetFields(draft, {{"payment_means", "54"}, {"iban", ""}, {"account_name", ""}, {"bic", ""},
                    {"card_number", "4321"}, {"card_holder", "Max Muster"}});
  return draft;
}

// A version 2 invoice of three lines: the first with every term of a line's own identifier and
// its item, the second with its own identifier and an object without scheme, the third with
// nothing but the required members.
inline TInvoice LineTermsDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  TLineDetails& first = draft.Lines()[0].MutableDetails();
  first.LineId = "1.1";
  first.ItemDescription = "Gruppe <XY> & Z";
  first.BuyerItemId = "5034";
  first.StandardId = "4000001123452";
  first.StandardIdScheme = "0160";
  first.Classifications.resize(2);
  first.Classifications[0].Code = "0721-880X";
  first.Classifications[0].Scheme = "IB";
  first.Classifications[1].Code = "8703";
  first.Classifications[1].Scheme = "HS";
  first.Classifications[1].Version = "2022";
  first.Attributes.resize(2);
  first.Attributes[0].Name = "Farbe";
  first.Attributes[0].Value = "rot";
  first.Attributes[1].Name = "Leistung";
  first.Attributes[1].Value = "90 kW";
  first.OriginCountry = "AT";
  first.ObjectId = "ANG987654321";
  first.ObjectIdScheme = "ABZ";
  first.AccountingReference = "KST 4711";
  draft.Lines().push_back(MakeLine("Material", 10000, 50000));
  draft.Lines().back().MutableDetails().LineId = "SZ300540";
  draft.Lines().back().MutableDetails().ObjectId = "OBJ-2";
  draft.Lines().push_back(MakeLine("Fahrt", 10000, 30000));
  return draft;
}

// The header terms a received invoice states beyond the second half: the buyer's contact,
// trading names, the seller's legal information, third address lines and subdivisions of every
// address, the schemes of the legal registrations and of the payee's and the delivery place's
// identifiers, sales order, despatch and receiving advice, tender and invoiced object, the VAT
// point date, a business process of its own, a means of payment's text and notes with subjects.
inline TInvoice HeaderTermsDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  SetFields(draft, {{"buyer_contact_name", "Petra Lange"}, {"buyer_contact_phone", "+49 89 4711"},
                    {"buyer_contact_email", "p.lange@beispiel.example"}, {"seller_trading_name", "Müller & Licht"},
                    {"seller_legal_info", "Sitz Berlin, GF E. Muster"}, {"seller_legal_id", "HRB 12345"},
                    {"seller_legal_id_scheme", "0198"}, {"buyer_trading_name", "Beispiel <Süd>"},
                    {"sales_order_reference", "AB-77"}, {"seller_street2", "Hof 2"}, {"seller_street3", "Tor 3"},
                    {"seller_subdivision", "Berlin"}, {"buyer_street3", "Halle 5"}, {"buyer_subdivision", "Bayern"},
                    {"taxrep_name", "Steuerkanzlei Nord"}, {"taxrep_street", "Kaiserstraße 5"},
                    {"taxrep_street2", "Hinterhaus"}, {"taxrep_street3", "2. OG"}, {"taxrep_zip", "60311"},
                    {"taxrep_city", "Frankfurt am Main"}, {"taxrep_country", "DE"}, {"taxrep_subdivision", "Hessen"},
                    {"taxrep_vat", "DE987654321"}, {"delivery_street", "Kai 1"}, {"delivery_street3", "Rampe 4"},
                    {"delivery_zip", "20095"}, {"delivery_city", "Hamburg"}, {"delivery_country", "DE"},
                    {"delivery_subdivision", "Hamburg"}, {"delivery_location_id", "4000001000012"},
                    {"delivery_location_id_scheme", "0088"}, {"payee_name", "Factoring & Co"},
                    {"payee_id", "4000001000029"}, {"payee_id_scheme", "0088"}, {"payee_legal_id", "HRB 999"},
                    {"payee_legal_id_scheme", "0198"}, {"payment_means_text", "Überweisung <SEPA>"},
                    {"tax_point_date", "2024-03-10"}, {"tender_reference", "LOS 3"}, {"receiving_advice", "WE-88"},
                    {"despatch_advice", "LS-99"}, {"object_id", "B-MU 123"}, {"object_id_scheme", "ABZ"},
                    {"process_id", "urn:beispiel:prozess:1"}, {"note", "Danke & bis bald"}});
  draft.Notes().push_back({"AGB <gelten>", "AAI", {}, {}});
  draft.Notes().push_back({"ohne Betreff", "", {}, {}});
  draft.Notes().push_back({"Registergericht Berlin", "REG", {}, {}});
  return draft;
}

// A version 2 draft paid by credit transfer (code 30) to one of three accounts: the further
// ones take the first one's code, the second by naming it, and the third has a BIC.
inline TInvoice FurtherAccountsDraft(const char* type = "380") {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  SetFields(draft, {{"type", type}, {"payment_means", "30"}, {"bic", "COBADEFFXXX"}});
  TPaymentMeans second;
  second.Iban = "de75 5121 0800 1245 1261 99";
  second.AccountName = "Zweitkonto";
  TPaymentMeans third;
  third.Means = "30";
  third.Iban = "AT611904300234573201";
  third.AccountName = "Konto <Wien>";
  third.Bic = "BKAUATWW";
  draft.MorePaymentMeans() = {second, third};
  return draft;
}

// SecondHalfDraft with a third Skonto tier.
inline TInvoice ThreeSkontoTiersDraft() {
  TInvoice draft = SecondHalfDraft();
  SetFields(draft, {{"skonto3_days", "45"}, {"skonto3_percent", "0.5"}});
  return draft;
}

}  // namespace rechnung

#endif  // QUITTOR_TESTS_XML_TEST_DRAFTS_H_
