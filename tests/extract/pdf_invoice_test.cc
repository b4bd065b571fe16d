// Which embedded file of a PDF is its e-invoice: by the names the standards give it, else by
// the root element, on small documents made for the tests and on the real invoices beside
// the repository.
#include "extract/pdf_invoice.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TestDataFile;

TEST(IsInvoiceXmlName, TakesTheStandardNamesExactlyAsWritten) {
  for (const char* name : {"factur-x.xml", "zugferd-invoice.xml", "ZUGFeRD-invoice.xml", "xrechnung.xml"}) {
    EXPECT_TRUE(IsInvoiceXmlName(name)) << name;
  }
  for (const char* name : {"Factur-X.xml", "FACTUR-X.XML", "zugferd-Invoice.xml", "xrechnung.xml ", "a/factur-x.xml",
                           "factur-x.xml.pdf", "rechnung.xml", ""}) {
    EXPECT_FALSE(IsInvoiceXmlName(name)) << name;
  }
}

TEST(HasInvoiceRoot, KnowsTheFourRootsByLocalNameAndNamespace) {
  constexpr const char* kCii = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
  const std::string cii = std::string("<rsm:CrossIndustryInvoice xmlns:rsm=\"") + kCii + "\"/>";
  struct Case {
    std::string xml;
    bool invoice;
  };
  const Case kCases[] = {
      {cii, true},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a -- b -->\n<?pi x?>\n" + cii, true},
      {"<!DOCTYPE x [<!ENTITY e \"]>\">]>" + cii, true},
      {std::string("<x:CrossIndustryInvoice\n  xmlns:ram='r'\txmlns:x='") + kCii + "'>", true},
      {"<rsm:CrossIndustryDocument xmlns:rsm=\"urn:ferd:CrossIndustryDocument:invoice:1p0\">", true},
      {"<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">", true},
      {"<ubl:CreditNote xmlns:ubl=\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\">", true},
      // The right name in another namespace, or the namespace declared for another prefix.
      {"<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\">", false},
      {std::string("<rsm:CrossIndustryInvoice xmlns=\"") + kCii + "\"/>", false},
      {std::string("<CrossIndustryInvoice xmlns:rsm=\"") + kCii + "\"/>", false},
      {std::string("<rsm:CrossIndustryInvoiceX xmlns:rsm=\"") + kCii + "\"/>", false},
      {std::string("<rsm:Invoice xmlns:rsm=\"") + kCii + "\"/>", false},
      {"<notiz>keine Rechnung</notiz>", false},
      // Text before the root, a comment that never ends, a root that is cut short.
      {"Rechnung " + cii, false},
      {"<!-- " + cii, false},
      {"<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece", false},
      {"", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(c.invoice, HasInvoiceRoot(c.xml));
  }
}

TEST(ReadPdfInvoice, PicksTheStandardNameFirstThenTheRootElement) {
  const TPdfInvoice named = ReadPdfInvoice(TestDataFile("pdf/embedded-named.pdf"));
  ASSERT_TRUE(named.invoice_xml);
  EXPECT_EQ("factur-x.xml", named.invoice_xml->name);
  EXPECT_EQ(platform::ReadPdf(TestDataFile("pdf/embedded-named.pdf")).text, named.text);
  // Beside a text file and an XML that is no invoice.
  const TPdfInvoice by_root = ReadPdfInvoice(TestDataFile("pdf/embedded-root.pdf"));
  ASSERT_TRUE(by_root.invoice_xml);
  EXPECT_EQ("Rechnung-März.xml", by_root.invoice_xml->name);
  EXPECT_FALSE(ReadPdfInvoice(TestDataFile("pdf/text.pdf")).invoice_xml);
}

TEST(ReadPdfInvoice, FindsTheXmlEveryCorpusPdfCarries) {
  const std::filesystem::path corpus = QUITTOR_CORPUS;
  if (!std::filesystem::is_directory(corpus / "pdf")) GTEST_SKIP() << corpus << " not found";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus / "pdf")) {
    if (entry.path().extension() != ".pdf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string truth = ReadBytes((corpus / (entry.path().stem().string() + ".truth.json")).string());
    const TPdfInvoice invoice = ReadPdfInvoice(entry.path().string());
    if (truth.find("\"embedded_xml\": null") != std::string::npos) {
      EXPECT_FALSE(invoice.invoice_xml);
    } else {
      ASSERT_TRUE(invoice.invoice_xml);
      EXPECT_NE(std::string::npos, truth.find("\"embedded_xml\": \"" + invoice.invoice_xml->name + "\""));
      // The name alone picked it; the root says the same.
      EXPECT_TRUE(HasInvoiceRoot(invoice.invoice_xml->data));
    }
    ++checked;
  }
  EXPECT_EQ(24, checked);
}

}  // namespace
}  // namespace rechnung
