// Invoices put together from their pieces (letterhead, window, labelled blocks, header
// data, title, contact, totals, table, sentences, bank line, footer) in random order, each
// in the shape of a page that keeps its columns and in reading order, as a mail's text
// would bring them. Extraction may leave anything out, but no value it proposes may be one of
// the wrong kinds of wrong_value_classes.h, nor any value other than the one the pieces state.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extract/extraction.h"
#include "extract/wrong_value_classes.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

struct TParty {
  std::string legal_name;  // with the legal form
  std::string letterhead;  // the name as a letterhead prints it, without the legal form
  std::string street;
  std::string zip;
  std::string city;
};

const TParty kSellers[] = {
    {"Offsetdruck Brenner GmbH", "OFFSETDRUCK BRENNER", "Mühlenweg 12", "34117", "Kassel"},
    {"Petersen & Ahrens GbR", "PETERSEN & AHRENS", "Hafenstraße 3", "24103", "Kiel"},
    {"Holzwerkstatt Brandt GmbH", "Holzwerkstatt Brandt", "Am Markt 3-5", "37073", "Göttingen"},
};
const TParty kBuyers[] = {
    {"Stadtbibliothek Göttingen", "", "Gotmarstraße 8", "37085", "Göttingen"},
    {"Bäckerei Möller KG", "", "Lotter Straße 17", "49078", "Osnabrück"},
    {"Kanzlei Berg", "", "Torstraße 5a", "10115", "Berlin"},
};

// One invoice: what its pieces state.
struct TTruth {
  TParty seller;
  TParty buyer;
  std::string number = "RE-2025-0417";
  std::string preceding = "RE-2025-0311";
  std::string leitweg = "04011000-12345-67";
  std::string order = "B-4711";
  std::string switchboard = "0541 33819-0";
  std::string contact_phone;  // the contact's own full number, "" when the contact shows none
  bool extension_only = false;
  std::string gross;  // as the draft stores it
};

// A piece as a page prints it: the lines that keep the columns, and the lines in reading order.
struct TPiece {
  std::vector<std::string> columns;
  std::vector<std::string> reading;
};

// Two blocks side by side, the right one starting at column 60.
std::vector<std::string> SideBySide(const std::vector<std::string>& left, const std::vector<std::string>& right) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    std::string line = i < left.size() ? left[i] : "";
    if (i < right.size()) {
      line.resize(std::max<std::size_t>(line.size() + 2, 60), ' ');
      line += right[i];
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Address(const TParty& party, bool legal) {
  return {legal ? party.legal_name : party.letterhead, party.street, party.zip + " " + party.city};
}

// Labels with their values: «Label:   value» in columns, the labels then the values in
// reading order.
TPiece LabelledValues(const std::vector<std::pair<std::string, std::string>>& rows, std::mt19937& random) {
  TPiece piece;
  for (const auto& [label, value] : rows) {
    std::string line = label;
    line.resize(std::max<std::size_t>(line.size() + 2, 22), ' ');
    piece.columns.push_back(line + value);
  }
  if (random() % 2 == 0) {
    for (const auto& row : rows) piece.reading.push_back(row.first);
    piece.reading.push_back("");
    for (const auto& row : rows) piece.reading.push_back(row.second);
  } else {
    for (const auto& [label, value] : rows) piece.reading.push_back(label + " " + value);
  }
  return piece;
}

std::string Money(long cents) {
  std::string whole = std::to_string(cents / 100);
  for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ".");
  std::string rest = std::to_string(cents % 100);
  return whole + "," + (rest.size() == 1 ? "0" + rest : rest);
}

std::string Stored(long cents) {
  std::string rest = std::to_string(cents % 100);
  return std::to_string(cents / 100) + "." + (rest.size() == 1 ? "0" + rest : rest);
}

std::vector<TPiece> Pieces(TTruth& truth, std::mt19937& random) {
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<TPiece> pieces;
  const TParty& s = truth.seller;
  const TParty& b = truth.buyer;

  // The seller: a letterhead, the sender line over the window, or a labelled block.
  switch (pick(4)) {
    case 0: {
      std::vector<std::string> head = Address(s, false);
      head.push_back("Tel. " + truth.switchboard);
      pieces.push_back({head, head});
      break;
    }
    case 1: {
      // A bank line over the address at the top of the page.
      std::vector<std::string> head = {"Bankverbindung: Sparkasse Kassel", s.street, s.zip + " " + s.city};
      pieces.push_back({head, head});
      break;
    }
    case 2:
      break;  // the window below gives the sender line
    default: {
      std::vector<std::string> block = {"Verkäufer:"};
      for (const std::string& line : Address(s, true)) block.push_back(line);
      if (pick(2) == 0) block = {"Verkäufer: " + s.legal_name, s.street, s.zip + " " + s.city};
      pieces.push_back({block, block});
    }
  }
  // The buyer: the window under the sender line, or a labelled block.
  std::vector<std::string> buyer = Address(b, true);
  if (pick(2) == 0) {
    buyer.insert(buyer.begin(), s.legal_name + " · " + s.street + " · " + s.zip + " " + s.city);
  } else {
    const char* const kLabels[] = {"Rechnungsempfänger:", "Kunde:", "Kunden:", "Käufer"};
    buyer.insert(buyer.begin(), kLabels[pick(4)]);
  }
  // Header data beside the buyer in columns.
  std::vector<std::pair<std::string, std::string>> data = {{"Rechnungsnummer:", truth.number},
                                                           {"Rechnungsdatum:", "14.03.2025"}};
  switch (pick(3)) {
    case 0:
      data.push_back({"Leitweg-ID:", truth.leitweg});
      break;
    case 1:
      data.push_back({"Leitweg-ID", ""});
      data.push_back({"Ihr Zeichen:", truth.order});
      break;
    default:
      break;
  }
  if (pick(2) == 0) data.push_back({"Bestellnummer:", truth.order});
  if (pick(3) == 0) data.push_back({"Referenz:", ""});
  const TPiece values = LabelledValues(data, random);
  TPiece buyer_piece{SideBySide(buyer, values.columns), buyer};
  pieces.push_back(buyer_piece);
  pieces.push_back({{}, values.reading});

  // The title: an invoice, a credit note or a correction that names the invoice it corrects.
  switch (pick(3)) {
    case 0:
      pieces.push_back({{"Rechnung"}, {"Rechnung"}});
      break;
    case 1: {
      const std::string title = "Gutschrift Nr. " + truth.number + " zu Rechnung Nr. " + truth.preceding + " vom 03.02.2025";
      pieces.push_back({{title}, {title}});
      break;
    }
    default: {
      const std::vector<std::string> title = {"Rechnungskorrektur", "Korrektur zu Rechnungsnummer " + truth.preceding};
      pieces.push_back({title, title});
    }
  }
  // The contact, with a number of their own, only the extension or none.
  std::vector<std::string> contact = {"Ansprechpartner: Jana Meier"};
  switch (pick(4)) {
    case 3:
      truth.extension_only = true;
      contact = {"Ansprechpartner: Jana Meier, Tel. -14"};
      break;
    case 0:
      truth.contact_phone = "0541 33819-14";
      contact.push_back("Telefon: " + truth.contact_phone);
      break;
    case 1:
      truth.extension_only = true;
      contact.push_back("Durchwahl: -14");
      break;
    default:
      break;
  }
  // The contact beside the letterhead's phone in the column to the right.
  if (pick(3) == 0) {
    pieces.push_back({SideBySide(contact, {"Tel. " + truth.switchboard}), contact});
  } else {
    pieces.push_back({contact, contact});
  }

  // The totals: net, VAT and gross, with a subtotal of a group above them.
  const long net = 10000 + static_cast<long>(pick(90000));
  const long vat = (net * 19 + 50) / 100;
  truth.gross = Stored(net + vat);
  std::vector<std::pair<std::string, std::string>> totals = {
      {"Zwischensumme Druck", Money(net - 1500)}, {"Summe netto", Money(net)},
      {"zzgl. 19 % USt", Money(vat)}, {"Gesamtbetrag", Money(net + vat)}};
  if (pick(3) == 0) std::shuffle(totals.begin(), totals.end(), random);
  if (pick(4) == 0) {
    // Each line of the totals a piece of its own, wherever it lands.
    for (const auto& [label, amount] : totals) {
      pieces.push_back({{label + "          " + amount}, {label, amount}});
    }
    totals.clear();
  }
  TPiece totals_piece;
  for (const auto& [label, amount] : totals) {
    std::string line = "                              " + label;
    line.resize(60, ' ');
    totals_piece.columns.push_back(line + amount);
  }
  for (const auto& row : totals) totals_piece.reading.push_back(row.first);
  if (pick(2) == 0) totals_piece.reading.push_back("");
  const bool gaps = pick(2) == 0;
  for (const auto& row : totals) {
    totals_piece.reading.push_back(row.second + " EUR");
    if (gaps) totals_piece.reading.push_back("");
  }
  if (!totals.empty()) pieces.push_back(totals_piece);

  // A table whose rows add up, sentences, a web address.
  const std::vector<std::string> table = {
      "Pos  Bezeichnung                Menge  Einheit   Einzelpreis      Gesamt   USt",
      "1.   Druck Flyer A5              1000  Stk            0,15      150,00   19 %"};
  pieces.push_back({table, {"Pos Bezeichnung Menge Einheit Preis", "1. Druck Flyer A5", "1000 Stk 0,15 150,00 19 %"}});
  pieces.push_back({{"Zahlbar innerhalb 14 Tagen ohne Abzug."}, {"Zahlbar innerhalb 14 Tagen ohne Abzug."}});
  pieces.push_back({{"Bitte geben Sie bei Zahlung die Rechnungsnummer an."},
                    {"Bitte geben Sie bei Zahlung die Rechnungsnummer an."}});
  pieces.push_back({{"Vielen Dank für Ihren Auftrag."}, {"Vielen Dank für Ihren Auftrag."}});
  pieces.push_back({{"www.offsetdruck-brenner.de"}, {"www.offsetdruck-brenner.de"}});
  // The bank line beside the tax office, and the footer with the legal name.
  std::vector<std::string> bank = {"Bankverbindung: Sparkasse Kassel", "IBAN DE89 3704 0044 0532 0130 00",
                                   "Kontoinhaber: " + s.legal_name};
  if (pick(2) == 0) bank = {"Kontoinhaber      IBAN :       DE89 3704 0044 0532 0130 00"};
  pieces.push_back({SideBySide(bank, {"Finanzamt Kassel", "Steuernummer 026/812/34567", "Amtsgericht Kassel HRB 17"}),
                    bank});
  const std::vector<std::string> footer = Address(s, true);
  pieces.push_back({footer, footer});
  return pieces;
}

std::string Text(std::vector<TPiece> pieces, bool columns, std::mt19937& random) {
  std::shuffle(pieces.begin(), pieces.end(), random);
  std::string text;
  for (const TPiece& piece : pieces) {
    const std::vector<std::string>& lines = columns ? piece.columns : piece.reading;
    if (lines.empty()) continue;
    for (const std::string& line : lines) text += line + "\n";
    text += "\n";
  }
  return text;
}

// The values the pieces state: a field may be absent, never another value.
void CheckAgainstTruth(const TTruth& truth, const TInvoice& invoice, const std::string& text) {
  auto allowed = [&](const std::string& key, const std::vector<std::string>& values) {
    const std::string_view value = invoice.GetValue(key);
    if (value.empty()) return;
    EXPECT_NE(values.end(), std::find(values.begin(), values.end(), value)) << key << " = " << value << "\n" << text;
  };
  allowed("number", {truth.number});
  allowed("buyer_reference", {truth.leitweg});
  allowed("order_reference", {truth.order});
  allowed("expected_gross", {truth.gross});
  if (!truth.contact_phone.empty()) {
    allowed("contact_phone", {truth.contact_phone});
  } else if (truth.extension_only) {
    allowed("contact_phone", {});
  } else {
    allowed("contact_phone", {truth.switchboard});
  }
  allowed("seller_name", {truth.seller.legal_name, truth.seller.letterhead});
  allowed("seller_street", {truth.seller.street});
  allowed("seller_zip", {truth.seller.zip});
  allowed("seller_city", {truth.seller.city});
  allowed("buyer_name", {truth.buyer.legal_name});
  allowed("buyer_street", {truth.buyer.street});
  allowed("buyer_zip", {truth.buyer.zip});
  allowed("buyer_city", {truth.buyer.city});
  allowed("account_name", {truth.seller.legal_name});
}

TEST(ShuffledInvoices, NoProposalIsAWrongValue) {
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    std::mt19937 random(seed);
    TTruth truth;
    truth.seller = kSellers[random() % std::size(kSellers)];
    truth.buyer = kBuyers[random() % std::size(kBuyers)];
    const std::vector<TPiece> pieces = Pieces(truth, random);
    for (const bool columns : {true, false}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (columns ? ", columns" : ", reading order"));
      const std::string text = Text(pieces, columns, random);
      TInvoice invoice;
      TMessages messages;
      ExtractInvoiceData(text, invoice, messages);
      const std::vector<wrong_values::TViolation> violations = wrong_values::Violations(text, invoice, messages);
      EXPECT_TRUE(violations.empty()) << wrong_values::Describe(violations) << text;
      CheckAgainstTruth(truth, invoice, text);
      if (::testing::Test::HasFailure()) return;  // one text to look at is enough
    }
  }
}

}  // namespace
}  // namespace rechnung
