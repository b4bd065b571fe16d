// Extract given a received UBL invoice, end to end: the writer's own document comes back as the
// same document with its embedded file beside the draft, a fault refuses it and writes nothing,
// and the official UBL samples go through extract, check and xml: the official validator
// accepts what was written, and the original and the UBL document written from its draft state
// the same at every element, but for what the hits name as not taken and the differences
// listed here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"
#include "model/settlement.h"
#include "platform/xml_document.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"
#include "xml/ubl_invoice.h"

namespace rechnung {
namespace {

using testing::HasSubstr;
using testing_cli::FileExists;
using testing_cli::ReadBytes;
using testing_cli::RunQuittor;
using testing_cli::TRunResult;
using testing_cli::TTempDir;

TEST(UblImportCommand, TheWritersDocumentComesBackWithItsFile) {
  TTempDir dir;
  const std::string document = BuildInvoiceXml(SecondHalfDraft(), TFormat::kXRechnungUbl);
  dir.Write("rechnung.xml", document);
  const TRunResult extract = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
  ASSERT_EQ(0, extract.status) << extract.stderr_text;
  const std::string hits = ReadBytes(dir.File("treffer.txt"));
  EXPECT_THAT(hits, HasSubstr("\nSyntax: UBL, Profil (BT-24): urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:"
                              "xrechnung_3.0\n"));
  EXPECT_THAT(hits, HasSubstr("\nAnlage gespeichert als stundennachweis.pdf\n"));
  EXPECT_THAT(hits, testing::Not(HasSubstr("Nicht übernommen:")));
  EXPECT_EQ(ReadBytes(AttachmentFolder() + "/stundennachweis.pdf"), ReadBytes(dir.File("stundennachweis.pdf")));
  const TRunResult check = RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung-ubl"}, dir);
  ASSERT_EQ(0, check.status) << check.stderr_text;
  const TRunResult xml = RunQuittor({"xml", "entwurf.json", "neu.xml", "xrechnung-ubl"}, dir);
  ASSERT_EQ(0, xml.status) << xml.stderr_text;
  EXPECT_EQ(testing_cli::kBom + document, ReadBytes(dir.File("neu.xml")));
}

// Every bundled draft, written in UBL, imported and written again, gives the same document.
TEST(UblImportCommand, EveryBundledDraftComesBackAsTheSameDocument) {
  int drafts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUITTOR_EXAMPLES)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++drafts;
    TTempDir dir;
    const TRunResult first = RunQuittor({"xml", entry.path().string(), "rechnung.xml", "xrechnung-ubl"}, dir);
    ASSERT_EQ(0, first.status) << first.stderr_text;
    const TRunResult extract = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
    ASSERT_EQ(0, extract.status) << extract.stderr_text;
    EXPECT_THAT(ReadBytes(dir.File("treffer.txt")), testing::Not(HasSubstr("Nicht übernommen:")));
    const TRunResult again = RunQuittor({"xml", "entwurf.json", "neu.xml", "xrechnung-ubl"}, dir);
    ASSERT_EQ(0, again.status) << again.stderr_text;
    EXPECT_EQ(ReadBytes(dir.File("rechnung.xml")), ReadBytes(dir.File("neu.xml")));
  }
  EXPECT_GE(drafts, 5);
}

TEST(UblImportCommand, AnAmountThatIsNoNumberWritesNothing) {
  TTempDir dir;
  std::string document = BuildInvoiceXml(MinimalXRechnungDraft(), TFormat::kXRechnungUbl);
  const std::string amount = "<cbc:PayableAmount currencyID=\"EUR\">142.80<";
  ASSERT_NE(std::string::npos, document.find(amount));
  document.replace(document.find(amount), amount.size(), "<cbc:PayableAmount currencyID=\"EUR\">142,80<");
  dir.Write("rechnung.xml", document);
  dir.Write("entwurf.json", "alt");
  const TRunResult result = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("XML-Rechnung: keine Zahl in cbc:PayableAmount (Zeile 1): 142,80\n", result.stderr_text);
  EXPECT_EQ("alt", ReadBytes(dir.File("entwurf.json")));
  EXPECT_FALSE(FileExists(dir.File("treffer.txt")));
}

const std::filesystem::path kSamples = QUITTOR_CONFORMANCE_SAMPLES;

struct TSample {
  std::filesystem::path path;
  std::string name;    // the file name without ".xml"
  std::string format;  // of check and xml
};

// The EN 16931 samples are written for ZUGFeRD, the XRechnung ones for XRechnung in UBL.
std::vector<TSample> Samples() {
  std::vector<TSample> samples;
  for (const auto& [folder, format] : {std::pair{"en16931", "zugferd"}, std::pair{"xrechnung-testsuite", "xrechnung-ubl"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(kSamples / folder)) {
      const std::string name = entry.path().stem().string();
      const bool ubl = name.rfind("ubl-", 0) == 0 || name.ends_with("_ubl");
      if (ubl && entry.path().extension() == ".xml") samples.push_back({entry.path(), name, format});
    }
  }
  std::sort(samples.begin(), samples.end(), [](const TSample& a, const TSample& b) { return a.name < b.name; });
  return samples;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(testing_cli::kBom, 0) == 0) line.erase(0, std::string(testing_cli::kBom).size());
    lines.push_back(line);
  }
  return lines;
}

// ---- The comparison, element by element ------------------------------------------------

constexpr std::string_view kAggregates = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr std::string_view kBasics = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

std::string PrefixedName(const platform::TXmlElement& element) {
  const std::string_view uri = element.NamespaceUri();
  const std::string prefix = uri == kAggregates ? "cac:" : uri == kBasics ? "cbc:" : "";
  return prefix + std::string(element.LocalName());
}

// 336.90 and 336.9, or 7.00 and 7, are one amount: prices and quantities are written with as
// few decimals as they need.
std::string PlainNumber(const std::string& text) {
  const bool number = !text.empty() && text.find_first_not_of("-0123456789.") == std::string::npos &&
                      std::count(text.begin(), text.end(), '.') == 1;
  if (!number) return text;
  std::string plain = text;
  while (plain.back() == '0') plain.pop_back();
  if (plain.back() == '.') plain.pop_back();
  return plain;
}

// The text as a reader understands it: white space runs are one blank, numbers without
// trailing zeros, xsd:boolean in words.
std::string Understood(const std::string& path, const std::string& text) {
  std::string collapsed;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed.push_back(blank ? ' ' : c);
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  if (path.ends_with("cbc:ChargeIndicator")) {
    if (collapsed == "1") return "true";
    if (collapsed == "0") return "false";
  }
  return PlainNumber(collapsed);
}

// One element's text or one attribute: "cac:InvoiceLine[2]/cbc:Note = text". Lines carry their
// position, so that a value cannot move from one line to another unseen.
struct TEntry {
  std::string path;  // as the hits name it, without positions
  std::string positioned_path;
  std::string value;
  std::string raw;  // as the document states it
  int line = 0;     // the position of the line it belongs to, or 0
  bool operator<(const TEntry& other) const {
    return std::tie(positioned_path, value) < std::tie(other.positioned_path, other.value);
  }
  std::string Text() const { return positioned_path + " = " + value; }
};

void CollectEntries(const platform::TXmlElement& element, const std::string& path, const std::string& positioned,
                    int line, std::multiset<TEntry>& entries) {
  std::map<std::string, int> positions;
  for (const platform::TXmlElement& child : element.Children()) {
    const std::string name = PrefixedName(child);
    const std::string child_path = path.empty() ? name : path + "/" + name;
    std::string child_positioned = positioned.empty() ? name : positioned + "/" + name;
    int child_line = line;
    if (name == "cac:InvoiceLine" || name == "cac:CreditNoteLine") {
      child_line = ++positions[name];
      child_positioned += "[" + std::to_string(child_line) + "]";
    }
    for (const platform::TXmlAttribute& attribute : child.Attributes()) {
      const std::string suffix = "/@" + std::string(attribute.name);
      entries.insert({child_path + suffix, child_positioned + suffix, Understood(suffix, attribute.value),
                      attribute.value, child_line});
    }
    if (!child.HasChildren()) {
      const std::string text = Understood(child_path, child.Text());
      if (!text.empty()) {
        const std::size_t first = child.Text().find_first_not_of(" \t\r\n");
        const std::size_t last = child.Text().find_last_not_of(" \t\r\n");
        entries.insert({child_path, child_positioned, text, child.Text().substr(first, last - first + 1), child_line});
      }
    }
    CollectEntries(child, child_path, child_positioned, child_line, entries);
  }
}

std::multiset<TEntry> Entries(const std::string& xml) {
  const platform::TXmlDocument document(xml);
  std::multiset<TEntry> entries;
  CollectEntries(document.Root(), "", "", 0, entries);
  return entries;
}

// The writer states its own rules and business process (BT-24, BT-23); the hits name the
// document's.
bool IsOwnStatement(const TEntry& entry) {
  return entry.path == "cbc:CustomizationID" || entry.path == "cbc:ProfileID";
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The value after `marker` in a hit, up to `end` or the end of the line.
std::string ValueAfter(const std::string& hit, const std::string& marker, const std::string& end) {
  const std::size_t at = hit.find(marker);
  if (at == std::string::npos) return "";
  const std::size_t from = at + marker.size();
  return hit.substr(from, end.empty() ? std::string::npos : hit.find(end, from) - from);
}

// The business terms that the reader names in words of its own, without the element's path.
const std::pair<const char*, const char*> kNamedByTerm[] = {
    {"cac:Price/cac:AllowanceCharge/cbc:Amount", "BT-147"},
    {"cbc:Percent", "Steuersatz"},
    {"cac:PaymentMeans/cbc:PaymentMeansCode/@name", "BT-82"},
};

// Whether the hits name the entry as not taken: a line with its path and its value, a line
// with its business term ending in its value, the line it belongs to, or the total that
// differs from the draft's.
bool NamedAsNotTaken(const TEntry& entry, const std::vector<std::string>& hits) {
  const std::string element_path = entry.path.substr(0, entry.path.rfind("/@"));
  const std::string line_refused =
      "Position " + std::to_string(entry.line) + " nicht übernommen";
  return std::any_of(hits.begin(), hits.end(), [&](const std::string& hit) {
    if (entry.line > 0 && StartsWith(hit, line_refused)) return true;
    if (StartsWith(hit, "Summe weicht ab: ")) return Understood("", ValueAfter(hit, " im XML ", ",")) == entry.value;
    if (!StartsWith(hit, "Nicht übernommen: ")) return false;
    if (hit.find(element_path) != std::string::npos && hit.find(entry.raw) != std::string::npos) return true;
    for (const auto& [path_end, term] : kNamedByTerm) {
      if (entry.path.ends_with(path_end) && hit.find(term) != std::string::npos &&
          Understood("", ValueAfter(hit, " = ", "")) == entry.value) {
        return true;
      }
    }
    return false;
  });
}

// What the writer states of its own where the draft is silent, or computes anew: the invoice
// number as the remittance information (BT-83), the payment terms of the due date (BT-20), the
// card network UBL requires, and the totals the hits show as differing.
bool WrittenOfItsOwn(const TEntry& entry, const std::multiset<TEntry>& original, const std::vector<std::string>& hits) {
  const auto stated = [&](const std::string& path) {
    return std::any_of(original.begin(), original.end(), [&](const TEntry& e) { return e.path == path; });
  };
  const auto value_of = [&](const std::string& path) {
    for (const TEntry& e : original) {
      if (e.path == path) return e.value;
    }
    return std::string();
  };
  if (entry.path == "cac:PaymentMeans/cbc:PaymentID") return !stated(entry.path) && entry.value == value_of("cbc:ID");
  if (entry.path == "cac:PaymentTerms/cbc:Note") return !stated(entry.path) && StartsWith(entry.value, "Zahlbar ");
  if (entry.path == "cac:PaymentMeans/cac:CardAccount/cbc:NetworkID") return entry.value == "NA";
  return std::any_of(hits.begin(), hits.end(), [&](const std::string& hit) {
    return StartsWith(hit, "Summe weicht ab: ") && Understood("", ValueAfter(hit, ", berechnet ", "")) == entry.value;
  });
}

struct TDifferences {
  std::vector<std::string> lost;   // in the original only, and not named by the hits
  std::vector<std::string> added;  // in the rewritten document only
};

TDifferences Compare(const std::string& original, const std::string& rewritten, const std::vector<std::string>& hits) {
  const std::multiset<TEntry> before = Entries(original);
  std::multiset<TEntry> after = Entries(rewritten);
  // Where the hits name a value as not taken, the writer may state another in its place.
  std::set<std::string> replaceable;
  TDifferences differences;
  for (const TEntry& entry : before) {
    const auto match = after.find(entry);
    if (match != after.end()) {
      after.erase(match);
    } else if (IsOwnStatement(entry) || NamedAsNotTaken(entry, hits)) {
      replaceable.insert(entry.positioned_path);
    } else {
      differences.lost.push_back(entry.Text());
    }
  }
  for (const TEntry& entry : after) {
    if (IsOwnStatement(entry) || replaceable.count(entry.positioned_path) > 0 || WrittenOfItsOwn(entry, before, hits)) {
      continue;
    }
    differences.added.push_back(entry.Text());
  }
  return differences;
}

// ---- What each sample gives ---------------------------------------------------------------

// The messages of check, by sample; a sample not listed passes.
const std::string kGermanVatId = "Deutsche USt-IdNr. muss DE und neun Ziffern enthalten.";
const std::string kBic = "bic: BIC mit 8 oder 11 Zeichen erforderlich.";
const std::string kCreditorId = "Gläubiger-Identifikationsnummer (creditor_id) mit gültiger Prüfziffer erforderlich.";
const std::string kGermanForm = ": USt-IdNr. in der Form DE gefolgt von 9 Ziffern erforderlich.";
// What remains is the samples' own data (placeholder identifiers, postcode and city swapped,
// totals that do not add up) and a credit note without due date
// or terms, which the CII document it is written as must state (BR-CO-25; UBL asks it of an
// invoice only).
const std::map<std::string, std::vector<std::string>> kRefusals = {
    {"01.01a-INVOICE_ubl", {kGermanVatId}},
    {"01.14a-INVOICE_ubl", {"taxrep_vat" + kGermanForm, kGermanVatId, "buyer_vat" + kGermanForm}},
    {"01.15a-INVOICE_ubl", {kBic}},
    {"01.17a-INVOICE_ubl", {kGermanVatId}},
    {"01.20a-INVOICE_ubl", {"Gültige IBAN erforderlich (Prüfziffer)."}},
    {"01.21a-INVOICE_ubl", {kGermanVatId}},
    {"02.01a-INVOICE_ubl", {"taxrep_vat" + kGermanForm, kGermanVatId, "buyer_vat" + kGermanForm, kBic}},
    {"03.01a-INVOICE_ubl", {kGermanVatId, kCreditorId}},
    {"03.05a-INVOICE_ubl", {kGermanVatId, kCreditorId}},
    {"03.06a-INVOICE_ubl", {"seller: fünfstellige PLZ erforderlich.", "buyer: fünfstellige PLZ erforderlich.", kGermanVatId}},
    {"03.07a-INVOICE_ubl",
     {"taxrep_vat" + kGermanForm, kGermanVatId, "buyer_vat" + kGermanForm, kBic, "Weitere Zahlungsart 1: " + kBic}},
    {"ubl-tc434-creditnote1",
     {"Fälligkeitsdatum (due_date) oder Zahlungsbedingungen (payment_terms) fehlt: ein Betrag ist zu zahlen."}},
    {"ubl-tc434-example2", {"Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein."}},
    {"ubl-tc434-example5",
     {"seller_vat: USt-IdNr. in der Form NL gefolgt von 9 Ziffern, B und 2 Ziffern erforderlich.",
      "Belastetes Konto (debited_iban): gültige IBAN erforderlich (Prüfziffer)."}},
};

// Samples whose draft cannot be settled: none since a version 2 line has no range of its own.
const std::set<std::string> kUnsettled = {};

// Differences of the original and the document written from its draft that the hits do not
// name, by sample: what the original states and the rewritten one not ("-"), and the reverse
// ("+").
const std::map<std::string, std::vector<std::string>> kDifferences = {
    // An account number that is no IBAN, compacted as the writer compacts an IBAN.
    {"01.20a-INVOICE_ubl",
     {"- cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID = 1234 5678 9012 3456 789022",
      "+ cac:PaymentMeans/cac:PayeeFinancialAccount/cbc:ID = 1234567890123456789022"}},
    // A placeholder for the creditor identifier, which the writer compacts as an IBAN.
    {"03.01a-INVOICE_ubl",
     {"- cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID = [Bank assigned creditor identifier]"}},
    {"03.05a-INVOICE_ubl",
     {"- cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID = [Bank assigned creditor identifier]",
      "+ cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID = [BANKASSIGNEDCREDITORIDENTIFIER]"}},
    // The invoiced object's type, which the original leaves out and the writer states.
    {"ubl-tc434-example5",
     {"+ cac:InvoiceLine[1]/cac:DocumentReference/cbc:DocumentTypeCode = 130",
      "+ cac:InvoiceLine[2]/cac:DocumentReference/cbc:DocumentTypeCode = 130"}},
};

// ---- The validator ----------------------------------------------------------------------

struct TValidation {
  bool ran = false;
  std::string output;
};

TValidation Validate(const std::string& mode, const std::vector<std::string>& files) {
  const std::filesystem::path validator = kSamples.parent_path() / "validate";
  if (files.empty() || !std::filesystem::exists(validator)) return {};
  std::string command = "'" + validator.string() + "' " + mode;
  for (const std::string& file : files) command += " '" + file + "'";
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  TValidation result;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = pclose(pipe);
  // Status 2 is a tool that could not run: no verdict on the documents.
  result.ran = WIFEXITED(status) && WEXITSTATUS(status) != 2;
  return result;
}

// The verdict line of one file: "FILE: valid", "FILE: valid (2 warnings)", "FILE: invalid (...)".
std::string Verdict(const std::string& output, const std::string& file) {
  for (const std::string& line : Lines(output)) {
    if (line.rfind(file + ": ", 0) == 0) return line.substr(file.size() + 2);
  }
  return "no verdict";
}

TEST(UblSamples, ImportCheckWriteAndValidate) {
  if (!std::filesystem::is_directory(kSamples / "en16931")) GTEST_SKIP() << kSamples << " not found";
  const std::vector<TSample> samples = Samples();
  ASSERT_GE(samples.size(), 22u);
  TTempDir written;
  std::map<std::string, std::vector<std::string>> files_by_mode;
  for (const TSample& sample : samples) {
    SCOPED_TRACE(sample.name);
    TTempDir dir;
    const TRunResult extract =
        RunQuittor({"extract", sample.path.string(), "draft.json", "hits.txt"}, dir);
    ASSERT_EQ(0, extract.status) << extract.stderr_text;
    const std::vector<std::string> hits = Lines(ReadBytes(dir.File("hits.txt")));

    const TRunResult check = RunQuittor({"check", "draft.json", "check.txt", sample.format}, dir);
    const auto refusal = kRefusals.find(sample.name);
    EXPECT_EQ(refusal == kRefusals.end() ? std::vector<std::string>() : refusal->second,
              check.status == 0 ? std::vector<std::string>() : Lines(check.stderr_text));
    if (check.status == 0) {
      const TRunResult xml = RunQuittor({"xml", "draft.json", "out.xml", sample.format}, dir);
      ASSERT_EQ(0, xml.status) << xml.stderr_text;
      const std::string copy = written.File(sample.name + ".xml");
      std::filesystem::copy_file(dir.File("out.xml"), copy);
      files_by_mode[sample.format == "zugferd" ? "--en16931" : "--xrechnung"].push_back(copy);
    }

    // The UBL document of the draft, whether or not check passes it: what the draft holds
    // does not depend on the rules of a format.
    TInvoice draft;
    draft.Load(dir.File("draft.json"));
    if (kUnsettled.count(sample.name) > 0) {
      EXPECT_THROW(Settle(draft), TRangeError);
      continue;
    }
    const std::string rewritten = BuildUblInvoice(draft, Settle(draft));
    const TDifferences differences = Compare(ReadBytes(sample.path.string()), rewritten, hits);
    std::vector<std::string> found;
    for (const std::string& lost : differences.lost) found.push_back("- " + lost);
    for (const std::string& added : differences.added) found.push_back("+ " + added);
    const auto expected = kDifferences.find(sample.name);
    EXPECT_EQ(expected == kDifferences.end() ? std::vector<std::string>() : expected->second, found);
  }
  for (const auto& [mode, files] : files_by_mode) {
    const TValidation validation = Validate(mode, files);
    if (!validation.ran) {
      std::printf("validator not run: %s\n", validation.output.c_str());
      continue;
    }
    for (const std::string& file : files) {
      EXPECT_THAT(Verdict(validation.output, file), testing::StartsWith("valid")) << validation.output;
    }
  }
}

}  // namespace
}  // namespace rechnung
