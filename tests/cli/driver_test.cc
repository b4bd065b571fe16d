// The process frame: argument checks in their order, one stderr line, exit status, and
// outputs that are only ever written whole.
#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

// Expected when fewer than three arguments are given, whatever the command word is.
const char kUsageLine[] = "extract|date|totals|check|xml Eingabe Ausgabe [xrechnung|zugferd]\n";

// An empty stderr_text does not mean silence: it marks the row whose message is compared by its
// beginning only.
struct TFailureCase {
  std::vector<std::string> args;
  std::string stderr_text;
};

TEST(Driver, ArgumentErrorsInTheirOrder) {
  // The rows pin down which error wins. Too few arguments come first, then the count for extract,
  // which takes exactly four, then the format name, which is case-sensitive. An unknown command
  // without a valid format is therefore reported as a missing format. date needs no format, so its
  // rows go straight to parsing the text.
  const TFailureCase kCases[] = {
      {{}, kUsageLine},
      {{"date", "2024-03-01"}, kUsageLine},
      {{"extract", "in.txt", "out.json"}, "Trefferdatei fehlt.\n"},
      {{"extract", "in.txt", "out.json", "hits.txt", "more"}, "Trefferdatei fehlt.\n"},
      {{"totals", "entwurf.json", "out.txt"}, "Ausgabeformat fehlt.\n"},
      {{"totals", "entwurf.json", "out.txt", "XRechnung"}, "Ausgabeformat fehlt.\n"},
      {{"frobnicate", "entwurf.json", "out.txt"}, "Ausgabeformat fehlt.\n"},
      {{"frobnicate", "entwurf.json", "out.txt", "pdf"}, "Ausgabeformat fehlt.\n"},
      // A valid format name: the draft is loaded before the command word is looked at.
      {{"Totals", "missing.json", "out.txt", "zugferd"}, "The specified file was not found\n"},
      {{"Totals", "entwurf.json", "out.txt", "zugferd"}, "Unbekannter Befehl.\n"},
      {{"date", "vom 01.03.2024", "out.txt"}, "Kein eindeutiges Datum erkannt.\n"},
      {{"date", "M\xE4rz 2024", "out.txt"},
       "No mapping for the Unicode character exists in the target multi-byte code page\n"},
      {{"date", "2024-03-01", "nope/out.txt"}, ""},  // message checked below
  };
  for (const TFailureCase& c : kCases) {
    // The row without arguments has no args[0] to read, hence the guards.
    SCOPED_TRACE(c.args.empty() ? "(no arguments)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    // A new directory for each row, so that the checks for absent outputs speak about this run
    // alone.
    TTempDir dir;
    dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
    TRunResult result = RunQuittor(c.args, dir);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("", result.stdout_text);
    if (c.stderr_text.empty()) {
      // Position 0 means the message starts with this text; the system's reason that follows is
      // left open.
      EXPECT_EQ(0u, result.stderr_text.find("Cannot create file \"nope/out.txt\""));
    } else {
      EXPECT_EQ(c.stderr_text, result.stderr_text);
    }
    EXPECT_FALSE(FileExists(dir.File("out.txt")));
    EXPECT_FALSE(FileExists(dir.File("out.json")));
  }
}

TEST(Driver, DateWritesThePeriodWithByteOrderMark) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  // A month becomes its first and last day, and February 2024 ends on the 29th as a leap year. A
  // single day is written as both start and end. The second row also shows that blanks around the
  // text and a fourth argument do no harm.
  const Case kCases[] = {
      {{"date", "Leistungsmonat: 02/2024", "out.txt"}, "2024-02-01\n2024-02-29"},
      {{"date", " Rechnungsdatum vom 05.03.2024 ", "out.txt", "ignored"}, "2024-03-05\n2024-03-05"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[1]);
    TTempDir dir;
    TRunResult result = RunQuittor(c.args, dir);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.stderr_text);
    EXPECT_EQ("", result.stdout_text);
    EXPECT_EQ(std::string(kBom) + c.output, ReadBytes(dir.File("out.txt")));
  }
}

TEST(Driver, TotalsOfDraftsThatCheckWouldRefuse) {
  TTempDir dir;
  std::string empty = dir.Write("leer.json", "{\"version\": 1, \"fields\": {}, \"lines\": []}");
  // A draft without fields or lines still has totals, all zero: totals does not ask for the
  // required fields.
  EXPECT_EQ(0, RunQuittor({"totals", empty, "a.txt", "zugferd"}, dir).status);
  EXPECT_EQ(std::string(kBom) + "0.00 / 0.00 / 0.00", ReadBytes(dir.File("a.txt")));

  // The value out of range is the quantity 0, which must be above zero; the price 1 is allowed.
  // One message covers both limits.
  std::string too_big = dir.Write(
      "gross.json",
      "{\"version\": 1, \"fields\": {}, \"lines\": [{\"description\": \"x\", \"quantity\": \"0\", "
      "\"price\": \"1\", \"unit\": \"C62\", \"category\": \"S\", \"vat\": 19}]}");
  std::string old_output = dir.Write("b.txt", "old");
  TRunResult result = RunQuittor({"totals", too_big, old_output, "zugferd"}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.\n", result.stderr_text);
  EXPECT_EQ("old", ReadBytes(old_output));
}

TEST(Driver, FailingRunLeavesTheOldOutputWhole) {
  TTempDir dir;
  std::string old_output = dir.Write("out.txt", "previous result");
  // There is no month 13, so the run fails on its input before the output is touched.
  TRunResult result = RunQuittor({"date", "13/2024", old_output}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("previous result", ReadBytes(old_output));

  // A device is written in place and its failure is reported.
  result = RunQuittor({"date", "2024-03-01", "/dev/full"}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_NE(std::string::npos, result.stderr_text.find("No space left on device"));
  // The system's reason must not add a second line to the message.
  EXPECT_EQ(1, std::count(result.stderr_text.begin(), result.stderr_text.end(), '\n'));
}

}  // namespace
}  // namespace rechnung::testing_cli
