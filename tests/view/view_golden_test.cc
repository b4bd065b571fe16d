// The pages of the drafts and documents of tests/data/view/cases.txt, byte for byte as their
// golden files hold them (scripts/regenerate-view-golden rewrites those on purpose only), and
// the official samples beside the repository, where they are, each shown with its number and
// its amount due.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

struct TGoldenCase {
  std::string name, kind, input;
};

std::filesystem::path Repository() { return std::filesystem::path(QUITTOR_TEST_DATA).parent_path().parent_path(); }

std::vector<TGoldenCase> GoldenCases() {
  std::ifstream file(TestDataFile("view/cases.txt"));
  std::vector<TGoldenCase> cases;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    TGoldenCase c;
    words >> c.name >> c.kind >> c.input;
    cases.push_back(c);
  }
  return cases;
}

TEST(ViewGolden, EveryCaseGivesItsGoldenPage) {
  const std::vector<TGoldenCase> cases = GoldenCases();
  ASSERT_GE(cases.size(), 20u);
  for (const TGoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    std::string input = (Repository() / c.input).string();
    if (c.kind.starts_with("xml-")) {
      const TRunResult xml = RunQuittor({"xml", input, dir.File("doc.xml"), c.kind.substr(4)}, dir);
      ASSERT_EQ(0, xml.status) << xml.stderr_text;
      input = dir.File("doc.xml");
    } else {
      ASSERT_EQ("draft", c.kind);
    }
    const TRunResult view = RunQuittor({"view", input, dir.File("page.html")}, dir);
    ASSERT_EQ(0, view.status) << view.stderr_text;
    EXPECT_EQ("", view.stderr_text);
    // A mismatch: run scripts/regenerate-view-golden and read the difference.
    EXPECT_TRUE(ReadBytes(dir.File("page.html")) == ReadBytes(TestDataFile("view/" + c.name + ".html")));
  }
}

TEST(ViewGolden, EveryGoldenPageHasItsCase) {
  std::vector<std::string> named;
  for (const TGoldenCase& c : GoldenCases()) named.push_back(c.name + ".html");
  for (const auto& entry : std::filesystem::directory_iterator(TestDataFile("view"))) {
    if (entry.path().extension() != ".html") continue;
    EXPECT_THAT(named, testing::Contains(entry.path().filename().string()));
  }
}

std::string ElementText(const std::string& xml, const std::string& element) {
  const std::size_t at = xml.find(element);
  if (at == std::string::npos) return {};
  const std::size_t start = at + element.size();
  return xml.substr(start, xml.find('<', start) - start);
}

// The amount due of an official CII document as the page shows it: "2.337,50 DKK".
std::string DueAmountOf(const std::string& xml) {
  const std::string currency = ElementText(xml, "<ram:InvoiceCurrencyCode>");
  const std::string amount = ElementText(xml, "<ram:DuePayableAmount>");
  if (amount.empty()) return {};
  const std::size_t point = amount.find('.');
  std::string whole = amount.substr(0, point);
  const std::string decimals = point == std::string::npos ? "00" : (amount.substr(point + 1) + "00").substr(0, 2);
  const bool negative = whole.starts_with('-');
  if (negative) whole.erase(0, 1);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ".");
  return (negative ? "-" : "") + whole + "," + decimals + " " + (currency == "EUR" ? "€" : currency);
}

TEST(ViewGolden, OfficialCiiSamplesShowTheirNumberAndAmountDue) {
  const std::filesystem::path samples(QUITTOR_CONFORMANCE_SAMPLES);
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no official samples at " << samples;
  std::size_t shown = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(samples)) {
    if (entry.path().extension() != ".xml") continue;
    const std::string xml = ReadBytes(entry.path().string());
    if (xml.find("CrossIndustryInvoice") == std::string::npos) continue;  // UBL: its reader's turn
    SCOPED_TRACE(entry.path().string());
    TTempDir dir;
    const TRunResult view = RunQuittor({"view", entry.path().string(), dir.File("page.html")}, dir);
    ASSERT_EQ(0, view.status) << view.stderr_text;
    const std::string page = ReadBytes(dir.File("page.html"));
    const auto shows = [&page](const std::string& part) { return page.find(part) != std::string::npos; };
    EXPECT_TRUE(shows("<h2>Empfangene Rechnung</h2>"));
    EXPECT_TRUE(shows("title=\"BT-1 Rechnungsnummer\">"));
    // A document whose amount due the draft does not reach says so in the box instead.
    const std::string due = DueAmountOf(xml);
    if (!due.empty() && !shows("<li>Summe weicht ab: BT-115") && !shows("<li>Summen nicht berechenbar")) {
      EXPECT_TRUE(shows("title=\"BT-115 Zahlbetrag\">" + due + "</td>")) << due;
    }
    ++shown;
  }
  EXPECT_GT(shown, 10u);
}

}  // namespace
}  // namespace rechnung::testing_cli
