#ifndef QUITTOR_TESTS_XML_TEST_DRAFTS_H_
#define QUITTOR_TESTS_XML_TEST_DRAFTS_H_

// Drafts that pass validation, for the tests of the documents written from them.

#include "model/invoice.h"
#include "model/make_line.h"

namespace rechnung {

// The smallest draft XRechnung accepts: 1.5 hours at 80.00, net 120.00, VAT 22.80.
inline TInvoice MinimalXRechnungDraft() {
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
      {"seller_email", "rechnung@mueller.example"},
      {"buyer_name", "Beispiel AG"},
      {"buyer_street", "Ring 2"},
      {"buyer_zip", "80331"},
      {"buyer_city", "München"},
      {"buyer_email", "eingang@beispiel.example"},
      {"seller_vat", "DE123456789"},
      {"account_name", "Müller & Söhne"},
      {"iban", "de89 3704 0044 0532 0130 00"},
      {"buyer_reference", "04011000-12345-67"},
      {"contact_name", "Erika Muster"},
      {"contact_phone", "+49 30 1234567"},
      {"contact_email", "erika@mueller.example"},
  };
  for (const auto& field : kFields) draft.SetValue(field[0], field[1]);
  draft.Lines().push_back(MakeLine("Beratung <vor Ort>", 15000, 800000));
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

}  // namespace rechnung

#endif  // QUITTOR_TESTS_XML_TEST_DRAFTS_H_
