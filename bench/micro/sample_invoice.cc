/*
 * Builds the benchmark inputs from fixed tables, so that equal arguments give an equal draft,
 * amount texts or invoice text on every run. ArticleAt feeds both the draft and the printed table:
 * SampleInvoice copies its ten-thousandths into lines, while SampleInvoiceText has AppendTableRow
 * format them as German invoice text. The append helpers extend a string that the caller owns.
 * Only ScratchPath touches the file system and keeps state, a directory made on the first call and
 * held until the program ends.
 */
#include "micro/sample_invoice.h"

#include <stdlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "model/amount.h"

namespace rechnung::bench {
namespace {

// The key goes to TInvoice::SetValue unchanged. Both views point at string literals, so they stay
// valid for the whole program.
struct TField {
  std::string_view key;
  std::string_view value;
};

// A complete domestic invoice header: every field that either format asks for.
constexpr std::array<TField, 26> kHeader = {{
    {"number", "RE-2026-0142"},
    {"date", "2026-11-30"},
    {"delivery_date", "2026-11-27"},
    {"due_date", "2026-12-14"},
    {"seller_name", "Holzwerkstatt Brandt GmbH"},
    {"seller_street", "Mühlenweg 12"},
    {"seller_zip", "34117"},
    {"seller_city", "Kassel"},
    {"seller_email", "rechnung@holzwerkstatt-brandt.de"},
    {"seller_vat", "DE276452187"},
    {"seller_tax", "026/234/56789"},
    {"buyer_name", "Stadtbibliothek Göttingen"},
    {"buyer_street", "Gotmarstraße 8"},
    {"buyer_zip", "37073"},
    {"buyer_city", "Göttingen"},
    {"buyer_email", "einkauf@stadtbibliothek-goettingen.de"},
    {"buyer_reference", "04011000-12345-67"},
    {"order_reference", "B-2026-331"},
    {"account_name", "Holzwerkstatt Brandt GmbH"},
    {"iban", "DE89 3704 0044 0532 0130 00"},
    {"contact_name", "Jana Brandt"},
    {"contact_phone", "+49 561 7745 210"},
    {"contact_email", "j.brandt@holzwerkstatt-brandt.de"},
    {"note", "Lieferung frei Haus."},
    {"currency", "EUR"},
    {"seller_country", "DE"},
}};

// Quantity and price are in ten-thousandths: 65000 is 6.5 and 4895000 is 489.50. The VAT rate is a
// whole percentage. Printed text uses unit_text, the draft uses unit_code.
struct TArticle {
  std::string_view description;
  std::string_view unit_text;  // as an invoice prints it
  std::string_view unit_code;
  Currency quantity;
  Currency price;
  std::int32_t vat_rate;
};

// The third entry is the first at 7 percent, so a draft needs at least three lines to hold both
// rates. The last price, 0.3333, is the one that needs all four decimals.
constexpr std::array<TArticle, 9> kArticles = {{
    {"Bücherregal Eiche, 2,20 m", "Stk", "C62", 40000, 4895000, 19},
    {"Montage vor Ort", "Std", "HUR", 65000, 580000, 19},
    {"Fachbuch Holzpflege", "Stk.", "C62", 20000, 249000, 7},
    {"Leinölfirnis", "LTR", "LTR", 25000, 148000, 19},
    {"Eichenbrett gehobelt, 28 mm", "MTR", "MTR", 123000, 215000, 19},
    {"Schrauben verzinkt 4x40", "KGM", "KGM", 7500, 89900, 19},
    {"Werkstattmiete", "DAY", "DAY", 30000, 1250000, 19},
    {"Beratung", "Std.", "HUR", 20000, 1000000, 19},
    {"Kinderbuch Waldtiere", "Stk", "C62", 30000, 3333, 7},
}};

// The article of line `index`, its quantity and price varied so that no two neighbours are
// alike and prices use one to four decimals.
TArticle ArticleAt(std::size_t index) {
  // The cycles of 9 articles, 5 quantities and 13 prices share no factor, so a combination returns
  // only after 585 lines. Index 14 takes the screws with 7500 + 40000 = 4.75 units at 89900 + 100
  // = 9.00.
  TArticle article = kArticles[index % kArticles.size()];
  article.quantity += static_cast<Currency>(index % 5) * 10000;
  article.price += static_cast<Currency>(index % 13) * 100;
  return article;
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer is large enough and
// the conversion cannot fail. to_chars writes no terminator, hence the append by range.
void AppendNumber(std::string* text, std::int64_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text->append(buffer, end);
}

// Ten-thousandths as an invoice prints them: decimal comma, full stops between thousands,
// at least `min_decimals` decimals and at most four.
void AppendPrinted(std::string* text, Currency value, int min_decimals, bool group_thousands) {
  // The value must not be negative, because the remainder would carry a minus sign of its own into
  // the decimals.
  const std::int64_t whole = value / 10000;
  std::int64_t fraction = value % 10000;
  std::string digits;
  AppendNumber(&digits, whole);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A stop goes in wherever a multiple of three digits is still to come: 1250 becomes 1.250, and
    // the test on i keeps 125 from starting with one.
    if (group_thousands && i > 0 && (digits.size() - i) % 3 == 0) text->push_back('.');
    text->push_back(digits[i]);
  }
  // Drops trailing zeros down to the minimum: 6.5 has the fraction 5000 and ends as 5 with one
  // decimal, or as 50 with two.
  int decimals = 4;
  while (decimals > min_decimals && fraction % 10 == 0) {
    fraction /= 10;
    --decimals;
  }
  // A whole number with no minimum ends here, before the comma is written.
  if (decimals == 0) return;
  text->push_back(',');
  std::string fraction_digits;
  AppendNumber(&fraction_digits, fraction);
  // Restores the leading zeros that the integer lost: 0.05 leaves the fraction 5 with two
  // decimals, so one zero goes before it.
  text->append(static_cast<std::size_t>(decimals) - fraction_digits.size(), '0');
  text->append(fraction_digits);
}

// The width counts bytes, so an umlaut in UTF-8 uses up two. Text that fills its column still gets
// one blank, which keeps it apart from the next.
void AppendPadded(std::string* text, std::string_view value, std::size_t width) {
  text->append(value);
  text->append(value.size() < width ? width - value.size() : 1, ' ');
}

// One row of the line table, in the layout the extraction reads, with the stated total
// computed the way the model rounds it.
void AppendTableRow(std::string* text, std::size_t position, const TArticle& article) {
  // Position 2 gives 4 units at 24.92, printed as 4, 24,92 and a total of 99,68.
  TInvoiceLine line;
  line.Quantity = article.quantity;
  line.UnitPrice = article.price;
  std::string number;
  AppendNumber(&number, static_cast<std::int64_t>(position));
  AppendPadded(text, number, 5);
  AppendPadded(text, article.description, 31);
  std::string quantity;
  AppendPrinted(&quantity, article.quantity, 0, false);
  AppendPadded(text, quantity, 7);
  AppendPadded(text, article.unit_text, 9);
  AppendPrinted(text, article.price, 2, true);
  text->append("   ");
  AppendNumber(text, article.vat_rate);
  text->append(" %   ");
  // NetCents is in cents and AppendPrinted expects ten-thousandths, so 9968 goes in as 996800.
  AppendPrinted(text, line.NetCents() * 100, 2, true);
  text->append(position % 3 == 0 ? " €\n" : " EUR\n");
}

// Prints the number, dates and parties of kHeader in German form. Its last line heads the columns
// that AppendTableRow fills.
constexpr std::string_view kLetterHead =
    "Holzwerkstatt Brandt GmbH · Mühlenweg 12 · 34117 Kassel\n"
    "\n"
    "Rechnungssteller:\n"
    "Holzwerkstatt Brandt GmbH\n"
    "Mühlenweg 12\n"
    "34117 Kassel\n"
    "\n"
    "Rechnungsempfänger:\n"
    "Stadtbibliothek Göttingen\n"
    "Gotmarstraße 8\n"
    "37073 Göttingen\n"
    "\n"
    "RECHNUNG\n"
    "\n"
    "Rechnungsnummer:  RE-2026-0142\n"
    "Rechnungsdatum:   30.11.2026\n"
    "Leistungsdatum:   27.11.2026\n"
    "Käuferreferenz:   04011000-12345-67\n"
    "Bestellnummer:    B-2026-331\n"
    "\n"
    "Sehr geehrte Damen und Herren,\n"
    "für die Lieferung und Montage der Regalanlage berechnen wir Ihnen wie vereinbart:\n"
    "\n"
    "Pos  Bezeichnung                    Menge  Einheit  Einzelpreis   USt    Gesamt\n";

// The closing form feed separates one page from the next.
constexpr std::string_view kFooter =
    "\n"
    "Zahlbar ohne Abzug, fällig am 14.12.2026. Bitte geben Sie bei der Zahlung die\n"
    "Rechnungsnummer RE-2026-0142 an, damit wir Ihre Überweisung zuordnen können.\n"
    "Die gelieferte Ware bleibt bis zur vollständigen Bezahlung unser Eigentum. Für\n"
    "Rückfragen zu Lieferung, Montage oder Pflege der Möbel stehen wir Ihnen gern zur\n"
    "Verfügung; unsere Werkstatt ist montags bis freitags von 7 bis 16 Uhr besetzt.\n"
    "\n"
    "Bankverbindung: Kasseler Handwerkerbank\n"
    "IBAN: DE89 3704 0044 0532 0130 00\n"
    "Kontoinhaber: Holzwerkstatt Brandt GmbH\n"
    "USt-IdNr.: DE276452187\n"
    "Steuernummer: 026/234/56789\n"
    "\n"
    "Ansprechpartner: Jana Brandt\n"
    "Telefon: +49 561 7745 210\n"
    "E-Mail: j.brandt@holzwerkstatt-brandt.de\n"
    "\n\f";

constexpr std::size_t kRowsPerPage = 24;

}  // namespace

TInvoice SampleInvoice(std::size_t line_count) {
  TInvoice invoice;
  for (const TField& field : kHeader) invoice.SetValue(field.key, field.value);
  for (std::size_t index = 0; index < line_count; ++index) {
    const TArticle article = ArticleAt(index);
    TInvoiceLine line;
    line.Description = std::string(article.description);
    line.UnitCode = std::string(article.unit_code);
    line.Category = "S";
    line.Quantity = article.quantity;
    line.UnitPrice = article.price;
    line.VatRate = article.vat_rate;
    invoice.Lines().push_back(std::move(line));
  }
  // This has to follow the loop, since the gross is computed from the lines present at the time of
  // the call.
  invoice.SetValue("expected_gross", FormatCents(invoice.GrossCents()));
  return invoice;
}

std::vector<std::string> SampleAmountTexts(std::size_t count) {
  static constexpr std::array<std::string_view, 10> kForms = {
      "4", "489.5", "6,5", "0.3333", "100000", " 12,50\t", "1480.00", "24.9", "0,01", "99999.9999",
  };
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.emplace_back(kForms[i % kForms.size()]);
  return texts;
}

std::string SampleInvoiceText(std::size_t bytes) {
  std::string text;
  // The loop tests the size only between whole pages, so the text outgrows the request before it
  // is cut; the extra room is meant to spare a reallocation.
  text.reserve(bytes + 4096);
  std::size_t position = 1;
  while (text.size() < bytes) {
    text.append(kLetterHead);
    // The position runs on across pages, so the second page starts at 25.
    for (std::size_t row = 0; row < kRowsPerPage; ++row, ++position) {
      AppendTableRow(&text, position, ArticleAt(position));
    }
    text.append(kFooter);
  }
  const std::size_t cut = text.rfind('\n', bytes);
  // Without a line end in the searched range, as for a request of 0 bytes, the result is empty.
  text.resize(cut == std::string::npos ? 0 : cut + 1);
  return text;
}

std::string ScratchPath(const std::string& file_name) {
  // Removes the directory and what the benchmarks left in it at the end of the program.
  struct TScratchDirectory {
    std::string path;
    TScratchDirectory() {
      std::string pattern = (std::filesystem::temp_directory_path() / "quittor-bench-XXXXXX").string();
      // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
      // the name is known only afterwards.
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
      path = pattern;
    }
    ~TScratchDirectory() {
      // The overload with an error code reports failure without throwing, since an exception
      // leaving a destructor would end the program.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  // Created on the first call and shared by later ones, so equal file names give equal paths. Only
  // the directory is created, not the file.
  static const TScratchDirectory directory;
  return directory.path + "/" + file_name;
}

}  // namespace rechnung::bench
