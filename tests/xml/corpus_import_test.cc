// The e-invoices of the real-invoice corpus beside the repository (../shared/corpus, skipped
// without it), ZUGFeRD 1.0 and 2.x alike: the XML each PDF embeds, taken out as extract takes
// it, imported and compared with the corpus's truth, field by field and line by line. Where the draft differs from the
// truth the table below says which values and why; every other value must be equal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "model/settlement.h"
#include "platform/json.h"
#include "extract/pdf_invoice.h"
#include "xml/invoice_import.h"

namespace rechnung {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kZugferd1Profile = "urn:ferd:CrossIndustryDocument:invoice:1p0";

// The values of each invoice in which the draft differs from the truth, and why. An invoice
// whose truth has no PDF beside it is listed with none.
struct TExpected {
  std::set<std::string> differing;
  const char* why;
};

const std::map<std::string, TExpected>& Expected() {
  static const std::map<std::string, TExpected> kExpected = {
      // 20 x 2.77 is 55.40; the XML states 55.46 for the line, and its totals with it.
      {"awv10-comfort-rabatte", {{"lines[4].total"}, "the line net is computed from quantity and price"}},
      // The rate of 16.34 % (insurance tax on 86 % of the premium) is no whole percent.
      {"awv10-comfort-sachversicherung", {{"lines"}, "a draft holds whole VAT rates only; the line is left out"}},
      // The buyer's first address line (BT-50) names a person, the street follows in the
      // second; the truth was read from the page.
      // The seller's electronic address is stated under scheme 0088 (a GLN), so it is the
      // seller's endpoint, not an e-mail address, whatever it looks like.
      {"tulo-sammelrechnung", {{"fields.seller_email"}, "an endpoint under scheme 0088 is no e-mail address"}},
      {"ferd20-taxifahrt", {{"fields.buyer_street"}, "BT-50 is the address's first line, a name here"}},
  };
  return kExpected;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own under the system's temporary folder, removed with its contents.
class TScratch {
 public:
  TScratch() {
    std::string pattern = (fs::temp_directory_path() / "quittor-zugferd1-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The truth's conventions: runs of white space one blank, the IBAN without blanks, amounts and
// quantities without trailing zeros.
std::string Blanked(std::string_view text) {
  std::string result;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !result.empty();
      continue;
    }
    if (blank) result += ' ';
    blank = false;
    result += c;
  }
  return result;
}

std::string PlainDecimal(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string TruthForm(const std::string& key, std::string_view value) {
  if (key == "iban") {
    std::string compact;
    for (char c : value) {
      if (c != ' ') compact += c;
    }
    return compact;
  }
  if (key == "expected_gross") return PlainDecimal(std::string(value));
  return Blanked(value);
}

// "key: truth ..., draft ..." for every value of the truth that the draft holds otherwise.
std::map<std::string, std::string> Differences(const platform::TJsonValue& truth, const TInvoice& draft) {
  std::map<std::string, std::string> differences;
  auto compare = [&differences](const std::string& key, const std::string& expected, const std::string& actual) {
    if (expected != actual) differences[key] = "truth " + expected + ", draft " + actual;
  };
  if (const platform::TJsonValue* fields = truth.Find("fields")) {
    for (const auto& [key, value] : fields->Members()) {
      compare("fields." + key, value.Text(), TruthForm(key, draft.GetValue(key)));
    }
  }
  compare("type_code", truth.Find("type_code")->Text(), std::string(draft.GetValue("type")));
  compare("currency", truth.Find("currency")->Text(), std::string(draft.GetValue("currency")));
  const std::vector<platform::TJsonValue>& lines = truth.Find("lines")->Elements();
  compare("lines", std::to_string(lines.size()), std::to_string(draft.Lines().size()));
  std::optional<TSettlement> settlement;
  try {
    settlement = Settle(draft);
  } catch (const std::exception& error) {
    differences["totals"] = error.what();
  }
  for (std::size_t i = 0; i < lines.size() && i < draft.Lines().size(); ++i) {
    const TInvoiceLine& line = draft.Lines()[i];
    const std::string prefix = "lines[" + std::to_string(i + 1) + "].";
    auto text = [&lines, i](std::string_view member) {
      const platform::TJsonValue* value = lines[i].Find(member);
      return value == nullptr ? std::string() : value->Text();
    };
    compare(prefix + "name", text("name"), Blanked(line.Description));
    compare(prefix + "quantity", text("quantity"), FormatQuantity(line.Quantity));
    compare(prefix + "unit", text("unit"), line.UnitCode);
    compare(prefix + "price", text("price"), FormatQuantity(line.UnitPrice));
    // The truth names a price's basis quantity where it is not 1.
    const std::string truth_basis = text("price_basis_quantity");
    const std::optional<Currency> basis = line.Details().PriceQuantity;
    compare(prefix + "price_basis_quantity", truth_basis.empty() ? "1" : truth_basis,
            basis ? FormatQuantity(*basis) : "1");
    compare(prefix + "vat_category", text("vat_category"), line.Category);
    compare(prefix + "vat_rate", text("vat_rate"), std::to_string(line.VatRate));
    if (settlement) compare(prefix + "total", text("total"), PlainDecimal(FormatCents(settlement->line_nets[i])));
  }
  return differences;
}

TEST(CorpusImport, EveryEmbeddedInvoiceMatchesItsTruthBarTheListedValues) {
  const fs::path corpus = QUITTOR_CORPUS;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::set<std::string> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = ".truth.json";
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::optional<platform::TJsonValue> truth = platform::ParseJson(ReadFile(entry.path()));
    ASSERT_TRUE(truth) << file;
    const platform::TJsonValue* embedded = truth->Find("source")->Find("embedded_xml");
    if (embedded == nullptr || embedded->Kind() != platform::TJsonKind::kString) continue;  // a PDF without XML
    const std::string name = file.substr(0, file.size() - suffix.size());
    SCOPED_TRACE(name);
    seen.insert(name);
    const auto expected = Expected().find(name);
    const fs::path pdf = corpus / "pdf" / (name + ".pdf");
    if (!fs::exists(pdf)) continue;  // a truth kept without its PDF
    TScratch scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const TPdfInvoice pdf_invoice = ReadPdfInvoice(pdf.string());
    ASSERT_TRUE(pdf_invoice.invoice_xml);
    EXPECT_EQ(truth->Find("source")->Find("embedded_xml")->Text(), pdf_invoice.invoice_xml->name);
    const TImportedInvoice imported = ImportInvoiceXml(pdf_invoice.invoice_xml->data);
    const bool version1 = truth->Find("profile")->Text().rfind(kZugferd1Profile, 0) == 0;
    EXPECT_THAT(imported.hits, ::testing::Contains(std::string("Syntax: ") + (version1 ? "ZUGFeRD 1.0" : "CII") +
                                                   ", Profil (BT-24): " + truth->Find("profile")->Text()));
    const std::string draft_path = (scratch.Path() / "draft.json").string();
    imported.invoice.Save(draft_path);
    TInvoice loaded;
    EXPECT_NO_THROW(loaded.Load(draft_path)) << "the imported draft does not read back";
    const std::map<std::string, std::string> differences = Differences(*truth, imported.invoice);
    std::set<std::string> differing;
    std::string shown;
    for (const auto& [key, text] : differences) {
      differing.insert(key);
      shown += "\n  " + key + ": " + text;
    }
    const bool is_listed = expected != Expected().end();
    const std::set<std::string> listed = is_listed ? expected->second.differing : std::set<std::string>();
    EXPECT_EQ(listed, differing) << "listed because: " << (is_listed ? expected->second.why : "-")
                                 << "\ndifferences:" << shown;
  }
  std::set<std::string> listed;
  for (const auto& [name, ignored] : Expected()) listed.insert(name);
  EXPECT_THAT(listed, ::testing::IsSubsetOf(seen));
}

}  // namespace
}  // namespace rechnung
