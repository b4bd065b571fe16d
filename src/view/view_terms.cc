/*
 * Turns the identifiers and codes of an e-invoice into the German words that the page shows.
 * Constant tables hold the words: one maps term ids to names, three others map codes for document
 * types, VAT categories and payment means. Searches run from the top of a table, and a miss yields
 * an empty view, from which each public function but TermName makes its own readable fallback. An
 * unknown code therefore still appears on the page. There is no changing state, so the functions
 * can be called in any order.
 */
#include "view/view_terms.h"

#include <array>

namespace rechnung {
namespace {

// Ids are compared as text and the first match counts, so a second row for the same id would have
// no effect. An id without a row does no harm to the page: its title is then the id alone.
struct TTermName {
  std::string_view id;
  std::string_view name;
};

// A term the page shows is one row here; its writer names the id.
constexpr TTermName kTerms[] = {
    {"BT-1", "Rechnungsnummer"},
    {"BT-2", "Rechnungsdatum"},
    {"BT-3", "Art der Rechnung"},
    {"BT-5", "Rechnungswährung"},
    {"BT-6", "Umsatzsteuer-Buchungswährung"},
    {"BT-9", "Fälligkeitsdatum"},
    {"BT-10", "Käuferreferenz / Leitweg-ID"},
    {"BT-11", "Projekt"},
    {"BT-12", "Vertrag"},
    {"BT-13", "Bestellnummer"},
    {"BT-19", "Buchungsreferenz des Käufers"},
    {"BT-20", "Zahlungsbedingungen"},
    {"BT-22", "Bemerkung"},
    {"BT-24", "Spezifikation"},
    {"BT-25", "Vorausgegangene Rechnung"},
    {"BT-26", "Datum der vorausgegangenen Rechnung"},
    {"BT-27", "Name des Verkäufers"},
    {"BT-29", "Kennung des Verkäufers"},
    {"BT-30", "Registernummer des Verkäufers"},
    {"BT-31", "USt-IdNr. des Verkäufers"},
    {"BT-32", "Steuernummer des Verkäufers"},
    {"BT-34", "Elektronische Adresse des Verkäufers"},
    {"BT-35", "Straße des Verkäufers"},
    {"BT-36", "Adresszusatz des Verkäufers"},
    {"BT-37", "Ort des Verkäufers"},
    {"BT-38", "PLZ des Verkäufers"},
    {"BT-40", "Land des Verkäufers"},
    {"BT-41", "Kontakt des Verkäufers"},
    {"BT-42", "Telefon des Verkäuferkontakts"},
    {"BT-43", "E-Mail des Verkäuferkontakts"},
    {"BT-44", "Name des Käufers"},
    {"BT-46", "Kennung des Käufers"},
    {"BT-48", "USt-IdNr. des Käufers"},
    {"BT-49", "Elektronische Adresse des Käufers"},
    {"BT-50", "Straße des Käufers"},
    {"BT-51", "Adresszusatz des Käufers"},
    {"BT-52", "Ort des Käufers"},
    {"BT-53", "PLZ des Käufers"},
    {"BT-55", "Land des Käufers"},
    {"BT-59", "Name des Zahlungsempfängers"},
    {"BT-60", "Kennung des Zahlungsempfängers"},
    {"BT-61", "Registernummer des Zahlungsempfängers"},
    {"BT-62", "Name des Steuervertreters"},
    {"BT-63", "USt-IdNr. des Steuervertreters"},
    {"BT-64", "Straße des Steuervertreters"},
    {"BT-66", "Ort des Steuervertreters"},
    {"BT-67", "PLZ des Steuervertreters"},
    {"BT-69", "Land des Steuervertreters"},
    {"BT-70", "Name des Warenempfängers"},
    {"BT-71", "Kennung des Lieferorts"},
    {"BT-72", "Liefer- oder Leistungsdatum"},
    {"BT-73", "Beginn des Abrechnungszeitraums"},
    {"BT-74", "Ende des Abrechnungszeitraums"},
    {"BT-75", "Straße der Lieferanschrift"},
    {"BT-76", "Adresszusatz der Lieferanschrift"},
    {"BT-77", "Ort der Lieferanschrift"},
    {"BT-78", "PLZ der Lieferanschrift"},
    {"BT-80", "Land der Lieferanschrift"},
    {"BT-81", "Zahlungsart"},
    {"BT-83", "Verwendungszweck"},
    {"BT-84", "IBAN des Zahlungskontos"},
    {"BT-85", "Kontoinhaber"},
    {"BT-86", "BIC"},
    {"BT-87", "Kartennummer (letzte Ziffern)"},
    {"BT-88", "Karteninhaber"},
    {"BT-89", "Mandatsreferenz"},
    {"BT-90", "Gläubiger-Identifikationsnummer"},
    {"BT-91", "IBAN des belasteten Kontos"},
    {"BT-92", "Betrag des Nachlasses"},
    {"BT-93", "Basisbetrag des Nachlasses"},
    {"BT-94", "Prozentsatz des Nachlasses"},
    {"BT-95", "USt-Kategorie des Nachlasses"},
    {"BT-96", "USt-Satz des Nachlasses"},
    {"BT-97", "Grund des Nachlasses"},
    {"BT-98", "Code des Nachlassgrundes"},
    {"BT-99", "Betrag des Zuschlags"},
    {"BT-100", "Basisbetrag des Zuschlags"},
    {"BT-101", "Prozentsatz des Zuschlags"},
    {"BT-102", "USt-Kategorie des Zuschlags"},
    {"BT-103", "USt-Satz des Zuschlags"},
    {"BT-104", "Grund des Zuschlags"},
    {"BT-105", "Code des Zuschlagsgrundes"},
    {"BT-106", "Summe der Nettobeträge der Positionen"},
    {"BT-107", "Summe der Nachlässe"},
    {"BT-108", "Summe der Zuschläge"},
    {"BT-109", "Gesamtbetrag ohne Umsatzsteuer"},
    {"BT-110", "Umsatzsteuer gesamt"},
    {"BT-111", "Umsatzsteuer in Buchungswährung"},
    {"BT-112", "Gesamtbetrag mit Umsatzsteuer"},
    {"BT-113", "Vorauszahlung"},
    {"BT-114", "Rundungsbetrag"},
    {"BT-115", "Zahlbetrag"},
    {"BT-116", "Steuerbasis der Kategorie"},
    {"BT-117", "Steuerbetrag der Kategorie"},
    {"BT-118", "USt-Kategorie"},
    {"BT-119", "USt-Satz der Kategorie"},
    {"BT-120", "Befreiungsgrund"},
    {"BT-121", "Code des Befreiungsgrundes"},
    {"BT-122", "Kennung der Anlage"},
    {"BT-123", "Beschreibung der Anlage"},
    {"BT-124", "Externe Adresse der Anlage"},
    {"BT-125", "Angehängte Datei"},
    {"BT-126", "Positionsnummer"},
    {"BT-127", "Bemerkung zur Position"},
    {"BT-128", "Objektkennung der Position"},
    {"BT-129", "Menge"},
    {"BT-130", "Einheit"},
    {"BT-131", "Nettobetrag der Position"},
    {"BT-132", "Position der Bestellung"},
    {"BT-133", "Buchungsreferenz der Position"},
    {"BT-134", "Beginn des Zeitraums der Position"},
    {"BT-135", "Ende des Zeitraums der Position"},
    {"BT-136", "Betrag des Nachlasses der Position"},
    {"BT-141", "Betrag des Zuschlags der Position"},
    {"BT-146", "Nettopreis"},
    {"BT-148", "Bruttopreis"},
    {"BT-149", "Basismenge des Preises"},
    {"BT-151", "USt-Kategorie der Position"},
    {"BT-152", "USt-Satz der Position"},
    {"BT-153", "Artikelname"},
    {"BT-154", "Artikelbeschreibung"},
    {"BT-155", "Artikelnummer des Verkäufers"},
    {"BT-156", "Artikelnummer des Käufers"},
    {"BT-157", "Artikelkennung nach Schema"},
    {"BT-158", "Artikelklassifizierung"},
    {"BT-159", "Ursprungsland des Artikels"},
    {"BT-160", "Artikelattribut"},
    {"BG-4", "Verkäufer"},
    {"BG-7", "Käufer"},
    {"BG-10", "Zahlungsempfänger"},
    {"BG-11", "Steuervertreter des Verkäufers"},
    {"BG-13", "Lieferung"},
    {"BG-14", "Abrechnungszeitraum"},
    {"BG-16", "Zahlungsanweisungen"},
    {"BG-20", "Nachlässe auf Dokumentenebene"},
    {"BG-21", "Zuschläge auf Dokumentenebene"},
    {"BG-22", "Gesamtbeträge"},
    {"BG-23", "Aufschlüsselung der Umsatzsteuer"},
    {"BG-24", "Rechnungsbegründende Unterlagen"},
    {"BG-25", "Rechnungsposition"},
    {"BG-26", "Zeitraum der Position"},
    {"BG-27", "Nachlässe der Position"},
    {"BG-28", "Zuschläge der Position"},
};

// The code tables state their row count in the type. A row beyond that count does not compile,
// while a count set too high leaves rows with an empty code at the end, which an empty code would
// match.
struct TCodeName {
  std::string_view code;
  std::string_view name;
};

// UNTDID 1001, the document types a draft states.
constexpr std::array<TCodeName, 5> kDocumentTypes = {{
    {"380", "Rechnung"},
    {"381", "Gutschrift"},
    {"384", "Rechnungskorrektur"},
    {"326", "Teilrechnung"},
    {"389", "Selbst ausgestellte Rechnung"},
}};

// UNTDID 5305 as EN 16931 uses it.
constexpr std::array<TCodeName, 9> kVatCategories = {{
    {"S", "Normalsatz"},
    {"Z", "Nullsatz"},
    {"E", "Steuerbefreit"},
    {"AE", "Steuerschuldnerschaft des Leistungsempfängers"},
    {"K", "Innergemeinschaftliche Lieferung"},
    {"G", "Ausfuhr außerhalb der EU"},
    {"O", "Nicht steuerbar"},
    {"L", "IGIC (Kanarische Inseln)"},
    {"M", "IPSI (Ceuta und Melilla)"},
}};

// UNTDID 4461, the means a draft states and the common others of received invoices.
constexpr std::array<TCodeName, 14> kPaymentMeans = {{
    {"1", "Nicht definiert"},
    {"10", "Barzahlung"},
    {"20", "Scheck"},
    {"30", "Überweisung"},
    {"31", "Lastschrift"},
    {"42", "Zahlung auf ein Bankkonto"},
    {"48", "Bankkarte"},
    {"49", "Lastschrift"},
    {"54", "Kreditkarte"},
    {"55", "Debitkarte"},
    {"57", "Dauerauftrag"},
    {"58", "SEPA-Überweisung"},
    {"59", "SEPA-Lastschrift"},
    {"68", "Online-Zahlungsdienst"},
}};

// The size is deduced from the argument, so one function serves tables of 5, 9 and 14 rows. The
// returned view points into a constant table and stays valid for the whole run.
template <std::size_t N>
std::string_view Lookup(const std::array<TCodeName, N>& table, std::string_view code) {
  for (const TCodeName& row : table) {
    // The match is exact, so "s" does not find "S" and "030" does not find "30". Names are not
    // unique: 31 and 49 both give "Lastschrift", so a name cannot be turned back into its code.
    if (row.code == code) return row.name;
  }
  return {};
}

}  // namespace

// An empty result means that the id has no row; unlike the other functions this one leaves the
// fallback to its caller.
std::string_view TermName(std::string_view id) {
  // An id may join several terms with a slash, and the first one decides the name: "BT-31/BT-32"
  // is looked up as "BT-31". Without a slash find returns npos, and substr then keeps the whole
  // id.
  const std::string_view first = id.substr(0, id.find('/'));
  for (const TTermName& term : kTerms) {
    if (term.id == first) return term.name;
  }
  return {};
}

// The title starts with the id exactly as given, so a joined id stays complete although only its
// first term is named. "BT-129" becomes "BT-129 Menge".
std::string TermTitle(std::string_view id) {
  const std::string_view name = TermName(id);
  std::string title(id);
  // The blank is added together with the name, so an id without a row has none trailing.
  if (!name.empty()) {
    title += " ";
    title += name;
  }
  return title;
}

// Returns a string and not a view because the fallback is put together here: "380" gives
// "Rechnung", while a code without a row such as "999" gives "Dokumentart 999".
std::string DocumentTypeName(std::string_view code) {
  const std::string_view name = Lookup(kDocumentTypes, code);
  return name.empty() ? "Dokumentart " + std::string(code) : std::string(name);
}

// The result is either a name from the table or the caller's own text, so it may be kept only as
// long as the argument lives. Passing a temporary string and storing the view would leave it
// dangling.
std::string_view VatCategoryName(std::string_view category) {
  const std::string_view name = Lookup(kVatCategories, category);
  // The bare code is the fallback, with no word before it, so "S" gives "Normalsatz" and "X" stays
  // "X".
  return name.empty() ? category : name;
}

// Works like DocumentTypeName: "58" gives "SEPA-Überweisung", and a code that the table lacks,
// such as "97", gives "Zahlungsart 97".
std::string PaymentMeansName(std::string_view code) {
  const std::string_view name = Lookup(kPaymentMeans, code);
  return name.empty() ? "Zahlungsart " + std::string(code) : std::string(name);
}

}  // namespace rechnung
