/*
 * Builds the page of a PDF invoice as one list of blocks, in the order in which the sections
 * append to it. InvoicePage owns that list and passes it by reference through the head, the line
 * table, the totals and the payment part, so the order of those calls is the order of the blocks.
 * The head is made here from the draft's fields, looked up by text key, while amounts come ready
 * from the settlement. Empty fields are mostly dropped by the shared helpers TextBlock and Joined,
 * which the other sections use too.
 */
#include "pdf_out/invoice_page.h"

#include "pdf_out/page_sections.h"
#include "view/german_format.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace page {
namespace {

// One labelled value of the facts block. `date` sends the value through GermanDate; it defaults to
// false, so only the date rows of the table set it.
struct TFact {
  std::string_view term;  // whose name labels the value
  std::string_view key;
  bool date = false;
};

// The facts beside the address, in the order a clerk looks for them.
constexpr TFact kFacts[] = {
    {"BT-1", "number"},
    {"BT-2", "date", true},
    {"BT-72", "delivery_date", true},
    {"BT-9", "due_date", true},
    {"BT-10", "buyer_reference"},
    {"BT-13", "order_reference"},
    {"BT-12", "contract_reference"},
    {"BT-11", "project_reference"},
    {"BT-19", "buyer_accounting_reference"},
    {"BT-46", "buyer_id"},
    {"BT-48", "buyer_vat"},
};

// Returns an owned string, so that fields, literals and joined texts can stand together in one
// braced list.
std::string Field(const TInvoice& invoice, std::string_view key) { return std::string(invoice.GetValue(key)); }

// Builds the field key of a party: "seller" and "zip" give "seller_zip". This lets CityLine serve
// every party whose fields share the naming.
std::string Key(std::string_view party, std::string_view member) {
  return std::string(party) + "_" + std::string(member);
}

// Rows follow the table first, then the billing period, then the preceding invoice. The last two
// need more than one field each and so cannot be entries of the table.
void AppendFacts(Blocks& blocks, const TInvoice& invoice) {
  TBlock facts{TBlockKind::kFacts, {}, {}};
  for (const TFact& fact : kFacts) {
    const std::string value = Field(invoice, fact.key);
    if (value.empty()) continue;
    facts.rows.push_back(Row({std::string(TermName(fact.term)), fact.date ? GermanDate(value) : value}));
  }
  // One of the two dates is enough for a row. Joined sets the dash only between two texts that are
  // not empty.
  const std::string start = Field(invoice, "period_start");
  const std::string end = Field(invoice, "period_end");
  if (!start.empty() || !end.empty()) {
    facts.rows.push_back(Row({std::string(TermName("BG-14")), Joined({GermanDate(start), GermanDate(end)}, " – ")}));
  }
  // The number decides whether the row exists: a preceding date without a number is not shown, a
  // number without a date stands alone.
  const std::string preceding = Field(invoice, "preceding_number");
  if (!preceding.empty()) {
    const std::string date = Field(invoice, "preceding_date");
    facts.rows.push_back(
        Row({std::string(TermName("BT-25")), preceding + (date.empty() ? "" : " vom " + GermanDate(date))}));
  }
  blocks.push_back(std::move(facts));
}

// Shared by the letterhead, the sender line and the footer, so that all three write the street
// alike.
std::string SellerStreetLine(const TInvoice& invoice) {
  return Joined({Field(invoice, "seller_street"), Field(invoice, "seller_street2")}, ", ");
}

// Appends two blocks, the letterhead and the one-line sender. The contact's e-mail address goes
// before the seller's own, which stands in only when the contact has none.
void AppendLetterhead(Blocks& blocks, const TInvoice& invoice) {
  // Only the part before the line feed is used, which drops a foreign country code. Without a line
  // feed find gives npos, and substr then takes the whole text.
  const std::string city = CityLine(invoice, "seller");
  blocks.push_back(TextBlock(TBlockKind::kLetterhead,
                             {Field(invoice, "seller_name"),
                              Joined({SellerStreetLine(invoice), std::string(city.substr(0, city.find('\n')))}, " · "),
                              Joined({Field(invoice, "contact_phone").empty() ? "" : "Telefon " + Field(invoice, "contact_phone"),
                                      Field(invoice, "contact_email").empty() ? Field(invoice, "seller_email")
                                                                             : Field(invoice, "contact_email")},
                                     " · ")}));
  // Joined from the fields and not from CityLine, whose line feed would break the single line.
  const std::string city_one_line = Joined({Field(invoice, "seller_zip"), Field(invoice, "seller_city")}, " ");
  blocks.push_back(
      TextBlock(TBlockKind::kSenderLine, {Joined({Field(invoice, "seller_name"), SellerStreetLine(invoice), city_one_line}, " · ")}));
}

// Unlike the letterhead, the address keeps a foreign country code, on a row of its own.
void AppendAddress(Blocks& blocks, const TInvoice& invoice) {
  std::vector<std::string> lines{Field(invoice, "buyer_name"), Field(invoice, "buyer_street"),
                                 Field(invoice, "buyer_street2")};
  // "1010 Wien\nAT" becomes the rows "1010 Wien" and "AT". If zip and city are both empty, the
  // first part is empty and TextBlock leaves it out.
  const std::string city = CityLine(invoice, "buyer");
  lines.push_back(city.substr(0, city.find('\n')));
  if (city.find('\n') != std::string::npos) lines.push_back(city.substr(city.find('\n') + 1));
  blocks.push_back(TextBlock(TBlockKind::kAddress, lines));
}

// Where goods went and who else takes part, when the draft names them.
void AppendParties(Blocks& blocks, const TInvoice& invoice) {
  // One paragraph for each party. A party with no field set joins to an empty text and gets none,
  // so its label never stands alone.
  std::vector<std::string> texts;
  const std::string delivery = Joined({Field(invoice, "delivery_name"), Field(invoice, "delivery_street"),
                                       Field(invoice, "delivery_street2"), CityLine(invoice, "delivery"),
                                       Field(invoice, "delivery_location_id")},
                                      ", ");
  if (!delivery.empty()) texts.push_back("Lieferanschrift: " + delivery);
  const std::string payee = Joined({Field(invoice, "payee_name"), Field(invoice, "payee_id"), Field(invoice, "payee_legal_id")}, ", ");
  if (!payee.empty()) texts.push_back(std::string(TermName("BG-10")) + ": " + payee);
  const std::string representative = Joined({Field(invoice, "taxrep_name"), Field(invoice, "taxrep_street"),
                                             CityLine(invoice, "taxrep"), Field(invoice, "taxrep_vat")},
                                            ", ");
  if (!representative.empty()) texts.push_back(std::string(TermName("BG-11")) + ": " + representative);
  // CityLine may have put a line feed inside a text; as a blank it keeps the party in one running
  // paragraph: "1010 Wien AT".
  for (std::string& text : texts) {
    for (char& c : text) {
      if (c == '\n') c = ' ';
    }
  }
  if (!texts.empty()) blocks.push_back(TextBlock(TBlockKind::kParagraphs, texts));
}

// Up to four columns: seller, contact, bank account and registrations. A block with the words for
// the page count follows.
void AppendFooter(Blocks& blocks, const TInvoice& invoice) {
  TBlock footer{TBlockKind::kFooter, {}, {}};
  // A row of this block is one footer column and its cells are the lines below each other. A
  // column left with no lines is skipped, so the next one takes its place. The lambda writes into
  // `footer` by reference and must not be called after the block is moved away.
  const auto column = [&footer](std::vector<std::string> lines) {
    std::vector<std::string> kept;
    for (std::string& line : lines) {
      if (!line.empty()) kept.push_back(std::move(line));
    }
    if (!kept.empty()) footer.rows.push_back(Row(std::move(kept)));
  };
  const std::string city = CityLine(invoice, "seller");
  column({Field(invoice, "seller_name"), SellerStreetLine(invoice), city.substr(0, city.find('\n')),
          city.find('\n') == std::string::npos ? "" : city.substr(city.find('\n') + 1)});
  column({Field(invoice, "contact_name"),
          Field(invoice, "contact_phone").empty() ? "" : "Telefon " + Field(invoice, "contact_phone"),
          Field(invoice, "contact_email"), Field(invoice, "seller_email")});
  const std::string iban = Field(invoice, "iban");
  column({Field(invoice, "account_name"), iban.empty() ? "" : "IBAN " + GroupedIban(iban),
          Field(invoice, "bic").empty() ? "" : "BIC " + Field(invoice, "bic")});
  column({Field(invoice, "seller_vat").empty() ? "" : "USt-IdNr. " + Field(invoice, "seller_vat"),
          Field(invoice, "seller_tax").empty() ? "" : "Steuernummer " + Field(invoice, "seller_tax"),
          Field(invoice, "seller_legal_id").empty() ? "" : "Register " + Field(invoice, "seller_legal_id")});
  blocks.push_back(std::move(footer));
  // The cells keep their blanks because page numbers belong after each: "Seite 1 von 3". The
  // numbers are not known here.
  blocks.push_back(TBlock{TBlockKind::kPageWords, {}, {Row({"Seite ", " von "})}});
}

}  // namespace

// If every text is empty, the block comes back without rows and is still a block. AppendHead
// appends it that way for a draft without a note; AppendParties checks first.
TBlock TextBlock(TBlockKind kind, const std::vector<std::string>& texts) {
  TBlock block{kind, {}, {}};
  for (const std::string& text : texts) {
    if (!text.empty()) block.rows.push_back(Row({text}));
  }
  return block;
}

platform::TRow Row(std::vector<std::string> cells, bool strong, bool rule_above) {
  return platform::TRow{std::move(cells), strong, rule_above};
}

// The separator depends on what is already joined, not on the position, so empty texts at the
// start, middle or end leave no stray one: "", "a", "", "b" give "a, b".
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

// Callers rely on there being at most one line feed from here, set only before a country code. It
// is there even when zip and city are empty, so the result can begin with it.
std::string CityLine(const TInvoice& invoice, std::string_view party) {
  std::string line = Joined({std::string(invoice.GetValue(Key(party, "zip"))), std::string(invoice.GetValue(Key(party, "city")))}, " ");
  const std::string_view country = invoice.GetValue(Key(party, "country"));
  if (!country.empty() && country != "DE") line += "\n" + std::string(country);
  return line;
}

// The footer blocks enter the list here, ahead of the line table; their kind, not their position,
// tells them apart.
void AppendHead(Blocks& blocks, const TInvoice& invoice) {
  AppendLetterhead(blocks, invoice);
  AppendAddress(blocks, invoice);
  AppendFacts(blocks, invoice);
  blocks.push_back(TextBlock(TBlockKind::kTitle, {InvoiceTitle(invoice)}));
  AppendParties(blocks, invoice);
  blocks.push_back(TextBlock(TBlockKind::kParagraphs, {Field(invoice, "note")}));
  AppendFooter(blocks, invoice);
}

}  // namespace page

// Used for the title block and for the title in the PDF's metadata, so both read the same.
std::string InvoiceTitle(const TInvoice& invoice) {
  return DocumentTypeName(DocumentTypeCode(invoice)) + " " + std::string(invoice.GetValue("number"));
}

// The settlement must be the one computed from this same draft: the line table matches its charges
// and net amounts to the lines by index.
std::vector<platform::TBlock> InvoicePage(const TInvoice& invoice, const TSettlement& settlement) {
  page::Blocks blocks;
  page::AppendHead(blocks, invoice);
  page::AppendLines(blocks, invoice, settlement);
  page::AppendTotals(blocks, invoice, settlement);
  page::AppendPayment(blocks, invoice, settlement);
  return blocks;
}

}  // namespace rechnung
