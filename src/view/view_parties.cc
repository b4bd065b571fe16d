// Seller and buyer with their addresses and identifiers, then the tax representative, the
// payee and the delivery.
#include <initializer_list>

#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"

namespace rechnung {
namespace {

// An address as it stands on an envelope; each line a labelled value.
struct TAddressTerms {
  // The tables below fill these by position, so the order here must match theirs. An entry left as
  // {} has an empty key, and the address writers skip it.
  TFieldTerm name, street, street2, zip, city, country;
};

// The city's term number is lower than that of the zip, yet the zip stands first, as the struct's
// order asks.
constexpr TAddressTerms kSellerAddress = {
    {"BT-27", "seller_name"},  {"BT-35", "seller_street"}, {"BT-36", "seller_street2", TShown::kText, true},
    {"BT-38", "seller_zip"},   {"BT-37", "seller_city"},   {"BT-40", "seller_country"},
};
constexpr TAddressTerms kBuyerAddress = {
    {"BT-44", "buyer_name"},  {"BT-50", "buyer_street"}, {"BT-51", "buyer_street2", TShown::kText, true},
    {"BT-53", "buyer_zip"},   {"BT-52", "buyer_city"},   {"BT-55", "buyer_country"},
};
// The {} in third place stands for the second street line, which has no entry here. It must stay,
// or zip, city and country would each move up one field.
constexpr TAddressTerms kTaxRepresentativeAddress = {
    {"BT-62", "taxrep_name", TShown::kText, true}, {"BT-64", "taxrep_street", TShown::kText, true}, {},
    {"BT-67", "taxrep_zip", TShown::kText, true},  {"BT-66", "taxrep_city", TShown::kText, true},
    {"BT-69", "taxrep_country", TShown::kText, true},
};
constexpr TAddressTerms kDeliveryAddress = {
    {"BT-70", "delivery_name", TShown::kText, true},   {"BT-75", "delivery_street", TShown::kText, true},
    {"BT-76", "delivery_street2", TShown::kText, true}, {"BT-78", "delivery_zip", TShown::kText, true},
    {"BT-77", "delivery_city", TShown::kText, true},   {"BT-80", "delivery_country", TShown::kText, true},
};

constexpr TFieldTerm kSellerIds[] = {
    {"BT-31", "seller_vat", TShown::kText, false, "USt-IdNr."},
    {"BT-32", "seller_tax", TShown::kText, false, "Steuernummer"},
    {"BT-30", "seller_legal_id", TShown::kText, false, "Registernummer"},
};
constexpr TFieldTerm kSellerContact[] = {
    {"BT-41", "contact_name", TShown::kText, false, "Kontakt"},
    {"BT-42", "contact_phone", TShown::kText, false, "Telefon"},
    {"BT-43", "contact_email", TShown::kText, false, "E-Mail"},
};
constexpr TFieldTerm kBuyerIds[] = {{"BT-48", "buyer_vat", TShown::kText, true, "USt-IdNr."}};
constexpr TFieldTerm kTaxRepresentativeIds[] = {{"BT-63", "taxrep_vat", TShown::kText, true, "USt-IdNr."}};
constexpr TFieldTerm kPayee[] = {
    {"BT-59", "payee_name", TShown::kText, true, "Name"},
    {"BT-60", "payee_id", TShown::kText, true, "Kennung"},
    {"BT-61", "payee_legal_id", TShown::kText, true, "Registernummer"},
};
// The delivery date stands in the document's head.
constexpr TFieldTerm kDelivery[] = {
    {"BT-71", "delivery_location_id", TShown::kText, true, "Kennung des Lieferorts"},
};

// One line of the address, its parts separated by blanks; nothing for a line of no value.
void WriteAddressLine(std::string* html, const TPageContext& page, std::initializer_list<const TFieldTerm*> parts,
                      bool* first_line) {
  // Tells whether this line has a value yet, while first_line tells the same for the whole
  // address.
  bool line_open = false;
  for (const TFieldTerm* part : parts) {
    // Skips the placeholder of an address that lacks this part, so no field is looked up under an
    // empty key.
    if (part->key.empty()) continue;
    const std::string_view value = page.Field(part->key, part->version2);
    if (value.empty()) continue;
    if (line_open) {
      html->push_back(' ');
    } else {
      // The break goes in front of a line and only once a value for it is found, so missing lines
      // leave neither a gap nor a break at the end. Without a street, the zip line follows the
      // name directly.
      if (!*first_line) html->append("<br>");
      *first_line = false;
      line_open = true;
    }
    WriteTermSpan(html, part->term, value);
  }
}

// One value among the six is enough, even a country alone. The optional sections use the same test
// to decide whether they appear at all.
bool HasAddress(const TPageContext& page, const TAddressTerms& address) {
  for (const TFieldTerm* term : {&address.name, &address.street, &address.street2, &address.zip, &address.city,
                                 &address.country}) {
    if (!term->key.empty() && !page.Field(term->key, term->version2).empty()) return true;
  }
  return false;
}

void WriteAddress(std::string* html, const TPageContext& page, const TAddressTerms& address) {
  // Keeps an empty paragraph out of the page when no part has a value.
  if (!HasAddress(page, address)) return;
  html::OpenTag(html, "p", "address");
  // Shared by the five calls below, so that just the first line with a value goes without a break
  // before it.
  bool first_line = true;
  WriteAddressLine(html, page, {&address.name}, &first_line);
  WriteAddressLine(html, page, {&address.street}, &first_line);
  WriteAddressLine(html, page, {&address.street2}, &first_line);
  // Zip and city share a line: "10115" and "Berlin" give "10115 Berlin", and without the zip it is
  // "Berlin" with no leading blank.
  WriteAddressLine(html, page, {&address.zip, &address.city}, &first_line);
  WriteAddressLine(html, page, {&address.country}, &first_line);
  html::CloseTag(html, "p");
}

// An identifier with the scheme it is given under: "4000001123452 (Schema 0088)".
std::string WithScheme(std::string_view value, std::string_view scheme) {
  std::string text(value);
  // An empty value stays empty even when a scheme is given, so no "(Schema EM)" stands without an
  // address before it.
  if (!value.empty() && !scheme.empty()) text += " (Schema " + std::string(scheme) + ")";
  return text;
}

// BT-34 / BT-49: the endpoint with its scheme, or else the e-mail address, which the
// documents state under the scheme EM.
std::string ElectronicAddress(const TPageContext& page, std::string_view party) {
  // The party is the start of the field keys: "seller" leads to seller_endpoint,
  // seller_endpoint_scheme and seller_email.
  const std::string prefix(party);
  const std::string_view endpoint = page.Field(prefix + "_endpoint", true);
  // An endpoint wins over the e-mail address even if its scheme is empty; it is then shown without
  // one.
  if (!endpoint.empty()) return WithScheme(endpoint, page.Field(prefix + "_endpoint_scheme", true));
  return WithScheme(page.Field(prefix + "_email", false), "EM");
}

// Leaves the section open after the heading; each caller has to close it once its content is
// written.
void OpenParty(std::string* html, std::string_view group, std::string_view heading) {
  html::OpenTag(html, "section", "party", TermTitle(group));
  html::WriteElement(html, "h2", heading);
}

// Seller and buyer are written without a test for content, unlike the three sections after them.
void WriteSeller(std::string* html, const TPageContext& page) {
  OpenParty(html, "BG-4", "Verkäufer");
  WriteAddress(html, page, kSellerAddress);
  html::OpenTag(html, "dl");
  WriteFieldTerms(html, page, kSellerIds);
  // Written apart from the table rows because the text joins two fields, the identifier and its
  // scheme.
  WriteTerm(html, "BT-29", "Kennung", WithScheme(page.Field("seller_id", false), page.Field("seller_id_scheme", true)));
  WriteTerm(html, "BT-34", "Elektronische Adresse", ElectronicAddress(page, "seller"));
  WriteFieldTerms(html, page, kSellerContact);
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

void WriteBuyer(std::string* html, const TPageContext& page) {
  OpenParty(html, "BG-7", "Käufer");
  WriteAddress(html, page, kBuyerAddress);
  html::OpenTag(html, "dl");
  WriteFieldTerms(html, page, kBuyerIds);
  WriteTerm(html, "BT-46", "Kennung", WithScheme(page.Field("buyer_id", true), page.Field("buyer_id_scheme", true)));
  WriteTerm(html, "BT-49", "Elektronische Adresse", ElectronicAddress(page, "buyer"));
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

// The rows' keys go to Field untested, so unlike an address a table passed here should have no
// empty entries.
bool AnySet(const TPageContext& page, std::span<const TFieldTerm> rows) {
  for (const TFieldTerm& row : rows) {
    if (!page.Field(row.key, row.version2).empty()) return true;
  }
  return false;
}

void WriteTaxRepresentative(std::string* html, const TPageContext& page) {
  // Both tests are needed: a representative known only by the VAT number has no address but must
  // still appear.
  if (!HasAddress(page, kTaxRepresentativeAddress) && !AnySet(page, kTaxRepresentativeIds)) return;
  OpenParty(html, "BG-11", "Steuervertreter");
  WriteAddress(html, page, kTaxRepresentativeAddress);
  html::OpenTag(html, "dl");
  WriteFieldTerms(html, page, kTaxRepresentativeIds);
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

void WritePayee(std::string* html, const TPageContext& page) {
  // The payee has no address table, so its three rows alone decide.
  if (!AnySet(page, kPayee)) return;
  OpenParty(html, "BG-10", "Zahlungsempfänger");
  html::OpenTag(html, "dl");
  WriteFieldTerms(html, page, kPayee);
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

void WriteDelivery(std::string* html, const TPageContext& page) {
  // The location identifier alone is enough to open this section, and WriteAddress then adds
  // nothing.
  if (!HasAddress(page, kDeliveryAddress) && !AnySet(page, kDelivery)) return;
  OpenParty(html, "BG-13", "Lieferung");
  WriteAddress(html, page, kDeliveryAddress);
  html::OpenTag(html, "dl");
  WriteFieldTerms(html, page, kDelivery);
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

}  // namespace

// The style sheet lays this block out in two columns, so seller and buyer, written first, stand
// side by side. An optional section that is left out lets the next one move up into its place.
void WriteParties(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "div", "parties");
  WriteSeller(html, page);
  WriteBuyer(html, page);
  WriteTaxRepresentative(html, page);
  WritePayee(html, page);
  WriteDelivery(html, page);
  html::CloseTag(html, "div");
}

}  // namespace rechnung
