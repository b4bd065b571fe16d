// The business terms of the elements a draft cannot hold, by the last steps of their paths,
// so that a "Nicht übernommen" line says which term a person misses.
#include "xml/invoice_readers.h"

namespace rechnung::reading {

// TReadContext::Label compares these ends with an element's path, the root left out, and puts the
// label before the path: "BT-159 Ursprungsland (…/ram:OriginTradeCountry/ram:ID)". The comparison
// uses the prefixes of the reader's TPrefix table, not those of the document, so that table must
// spell them rsm, ram and udt as here. A path that no entry matches is still reported, just
// without a term.
std::vector<TTermLabel> CiiTermLabels() {
  // Being listed does not make an element appear in the report: elements marked as read are
  // skipped, so "BT-84 weiteres Konto" names just the accounts no reader took. An end needs enough
  // steps to tell equal names apart: ram:LineTwo has an entry only below the tax representative,
  // and an unread one elsewhere shows its bare path. The order of entries matters only for
  // identical ends. The fields are views of string literals, which live as long as the program;
  // text built at run time would dangle.
  return {
      {"ram:BusinessProcessSpecifiedDocumentContextParameter/ram:ID", "BT-23 Geschäftsprozess"},
      {"rsm:ExchangedDocument/ram:IncludedNote/ram:Content", "BT-22 Bemerkung"},
      {"rsm:ExchangedDocument/ram:IncludedNote/ram:SubjectCode", "BT-21 Betreff der Bemerkung"},
      {"ram:SellerTradeParty/ram:Description", "BT-33 Weitere rechtliche Informationen"},
      {"ram:SellerTradeParty/ram:SpecifiedLegalOrganization/ram:TradingBusinessName", "BT-28 Handelsname des Verkäufers"},
      {"ram:BuyerTradeParty/ram:SpecifiedLegalOrganization/ram:ID", "BT-47 Registernummer des Käufers"},
      {"ram:BuyerTradeParty/ram:SpecifiedLegalOrganization/ram:TradingBusinessName", "BT-45 Handelsname des Käufers"},
      {"ram:BuyerTradeParty/ram:DefinedTradeContact/ram:PersonName", "BT-56 Kontakt des Käufers"},
      {"ram:BuyerTradeParty/ram:DefinedTradeContact/ram:TelephoneUniversalCommunication/ram:CompleteNumber",
       "BT-57 Telefon des Käuferkontakts"},
      {"ram:BuyerTradeParty/ram:DefinedTradeContact/ram:EmailURIUniversalCommunication/ram:URIID",
       "BT-58 E-Mail des Käuferkontakts"},
      {"ram:DefinedTradeContact/ram:DepartmentName", "BT-41/BT-56 Abteilung"},
      {"ram:PostalTradeAddress/ram:LineThree", "BT-162–165 dritte Adresszeile"},
      {"ram:PostalTradeAddress/ram:CountrySubDivisionName", "BT-39/54/68/79 Region"},
      {"ram:SellerTaxRepresentativeTradeParty/ram:PostalTradeAddress/ram:LineTwo", "BT-65 zweite Adresszeile"},
      {"ram:SellerOrderReferencedDocument/ram:IssuerAssignedID", "BT-14 Auftragsnummer des Verkäufers"},
      {"ram:AdditionalReferencedDocument/ram:IssuerAssignedID", "BT-17/BT-18/BT-122 Referenz"},
      {"ram:AdditionalReferencedDocument/ram:TypeCode", "BT-17/BT-18 Art der Referenz"},
      {"ram:AdditionalReferencedDocument/ram:ReferenceTypeCode", "BT-18-1 Kennungsschema"},
      {"ram:DespatchAdviceReferencedDocument/ram:IssuerAssignedID", "BT-16 Versandanzeige"},
      {"ram:ReceivingAdviceReferencedDocument/ram:IssuerAssignedID", "BT-15 Wareneingangsmeldung"},
      {"ram:SpecifiedTradeSettlementPaymentMeans/ram:Information", "BT-82 Zahlungsart als Text"},
      {"ram:SpecifiedTradeSettlementPaymentMeans/ram:TypeCode", "BT-81 weitere Zahlungsart"},
      {"ram:PayeePartyCreditorFinancialAccount/ram:IBANID", "BT-84 weiteres Konto"},
      {"ram:PayeePartyCreditorFinancialAccount/ram:ProprietaryID", "BT-84 Kontonummer (keine IBAN)"},
      {"ram:ApplicableTradeTax/ram:DueDateTypeCode", "BT-8 Code des Steuerzeitpunkts"},
      {"ram:ApplicableTradeTax/ram:TaxPointDate/udt:DateString", "BT-7 Steuerzeitpunkt"},
      {"ram:SpecifiedTradePaymentTerms/ram:Description", "BT-20 weitere Zahlungsbedingungen"},
      {"ram:SpecifiedTradeProduct/ram:Description", "BT-154 Artikelbeschreibung"},
      {"ram:SpecifiedTradeProduct/ram:BuyerAssignedID", "BT-156 Artikelnummer des Käufers"},
      {"ram:SpecifiedTradeProduct/ram:GlobalID", "BT-157 Artikelkennung nach Schema"},
      {"ram:ApplicableProductCharacteristic/ram:Description", "BT-160 Name des Artikelattributs"},
      {"ram:ApplicableProductCharacteristic/ram:Value", "BT-161 Wert des Artikelattributs"},
      {"ram:DesignatedProductClassification/ram:ClassCode", "BT-158 Artikelklassifizierung"},
      {"ram:OriginTradeCountry/ram:ID", "BT-159 Ursprungsland"},
      {"ram:SpecifiedLineTradeSettlement/ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID",
       "BT-133 Buchungsreferenz der Position"},
      {"ram:SpecifiedLineTradeSettlement/ram:AdditionalReferencedDocument/ram:IssuerAssignedID",
       "BT-128 Objektkennung der Position"},
      {"ram:PayeeTradeParty/ram:GlobalID", "BT-60 Kennung des Zahlungsempfängers"},
      {"ram:ShipToTradeParty/ram:GlobalID", "BT-71 Kennung des Lieferorts"},
      // The same path ends in both generations of the schema.
      {"ram:AssociatedDocumentLineDocument/ram:IncludedNote/ram:Content", "BT-127 Bemerkung zur Position"},
      {"ram:TestIndicator/udt:Indicator", "Testkennzeichen"},
  };
}

// ZUGFeRD 1.0 shares most path ends with the later generation; these are its own.
std::vector<TTermLabel> Zugferd1TermLabels() {
  // A fresh vector on every call, so adding to it leaves the list for the later generation
  // unchanged. Sharing the entries works because the ends hold prefixes and not namespaces: the
  // reader's own TPrefix table may bind ram or rsm to other URIs, as long as it keeps the
  // spelling.
  std::vector<TTermLabel> labels = CiiTermLabels();
  // Appending removes no duplicates. If an end were repeated here with another label, the shared
  // one would still win, because Label replaces its choice only for a strictly longer end; to
  // override it, add a step in front. The header's note entries are needed despite the shared
  // ones, as whole steps are compared and rsm:HeaderExchangedDocument is not
  // rsm:ExchangedDocument. The billing periods end in the same three steps, so the settlement
  // element before them decides between BT-73 and BT-134, and between BT-74 and BT-135.
  labels.insert(labels.end(), {
      {"rsm:HeaderExchangedDocument/ram:Name", "Bezeichnung des Dokuments"},
      {"rsm:HeaderExchangedDocument/ram:IncludedNote/ram:Content", "BT-22 Bemerkung"},
      {"rsm:HeaderExchangedDocument/ram:IncludedNote/ram:SubjectCode", "BT-21 Betreff der Bemerkung"},
      {"ram:IncludedNote/ram:ContentCode", "Code der Bemerkung"},
      {"ram:BuyerOrderReferencedDocument/ram:IssueDateTime", "Datum der Bestellung"},
      {"ram:ContractReferencedDocument/ram:IssueDateTime", "Datum des Vertrags"},
      {"ram:AdditionalReferencedDocument/ram:ID", "BT-17/BT-18 Referenz"},
      {"ram:AdditionalReferencedDocument/ram:IssueDateTime", "Datum der Referenz"},
      {"ram:DespatchAdviceReferencedDocument/ram:ID", "BT-16 Versandanzeige"},
      {"ram:ReceivingAdviceReferencedDocument/ram:ID", "BT-15 Wareneingangsmeldung"},
      {"ram:DeliveryNoteReferencedDocument/ram:ID", "Lieferscheinnummer"},
      {"ram:DeliveryNoteReferencedDocument/ram:IssueDateTime", "Lieferscheindatum"},
      {"ram:ApplicableTradeDeliveryTerms/ram:DeliveryTypeCode", "Lieferbedingung"},
      {"ram:PayerSpecifiedDebtorFinancialInstitution/ram:BICID", "BIC des Zahlungspflichtigen"},
      {"ram:PayeeSpecifiedCreditorFinancialInstitution/ram:GermanBankleitzahlID", "Bankleitzahl"},
      {"ram:PayeeSpecifiedCreditorFinancialInstitution/ram:Name", "Name des Kreditinstituts"},
      {"ram:SpecifiedTradeSettlementPaymentMeans/ram:ID", "BT-89 weitere Mandatsreferenz"},
      {"ram:ApplicableTradeTax/ram:LineTotalBasisAmount", "Summe der Positionen der Steuergruppe"},
      {"ram:ApplicableTradeTax/ram:AllowanceChargeBasisAmount", "Zu- und Abschläge der Steuergruppe"},
      {"ram:ApplicableSupplyChainTradeSettlement/ram:BillingSpecifiedPeriod/ram:StartDateTime/udt:DateTimeString",
       "BT-73 Beginn des Abrechnungszeitraums"},
      {"ram:ApplicableSupplyChainTradeSettlement/ram:BillingSpecifiedPeriod/ram:EndDateTime/udt:DateTimeString",
       "BT-74 Ende des Abrechnungszeitraums"},
      {"ram:SpecifiedSupplyChainTradeSettlement/ram:BillingSpecifiedPeriod/ram:StartDateTime/udt:DateTimeString",
       "BT-134 Beginn des Abrechnungszeitraums der Position"},
      {"ram:SpecifiedSupplyChainTradeSettlement/ram:BillingSpecifiedPeriod/ram:EndDateTime/udt:DateTimeString",
       "BT-135 Ende des Abrechnungszeitraums der Position"},
      {"ram:ApplicableTradePaymentDiscountTerms/ram:ActualDiscountAmount", "Skontobetrag"},
      {"ram:ApplicableTradePaymentDiscountTerms/ram:BasisDateTime/udt:DateTimeString", "Beginn der Skontofrist"},
      {"ram:SpecifiedTradePaymentTerms/ram:PartialPaymentAmount", "Teilzahlungsbetrag"},
      {"ram:SpecifiedTradeSettlementMonetarySummation/ram:TotalAllowanceChargeAmount", "Summe der Zu- und Abschläge"},
      {"ram:GrossPriceProductTradePrice/ram:AppliedTradeAllowanceCharge/ram:Reason", "BT-147 Grund des Preisnachlasses"},
      {"ram:SpecifiedSupplyChainTradeDelivery/ram:PackageQuantity", "Anzahl der Packstücke"},
      {"ram:SpecifiedSupplyChainTradeSettlement/ram:SpecifiedTradeAccountingAccount/ram:ID",
       "BT-133 Buchungsreferenz der Position"},
      {"ram:ApplicableProductCharacteristic/ram:TypeCode", "Art des Artikelattributs"},
  });
  // Holds the shared entries first and the additions after them, in the form the TReadContext
  // constructor takes. The views still point to literals, so the vector can be moved or copied
  // freely.
  return labels;
}

}  // namespace rechnung::reading
