// Single lines of many megabytes in the shapes of a table whose line breaks were lost: the
// work stays in proportion to the text, so no size of valid input alone meets a limit.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

std::string Repeated(const std::string& start, const std::string& unit, std::size_t size, const std::string& end) {
  std::string line = start;
  while (line.size() + end.size() < size) line += unit;
  return line + end;
}

TEST(LongLine, TableColumnsOfManyMegabytesAreReadToTheUsualOutcome) {
  TTempDir dir;
  for (std::size_t megabytes : {4u, 16u}) {
    SCOPED_TRACE(megabytes);
    const std::size_t size = megabytes << 20;
    // Would-be columns without a line total: no invoice line.
    dir.Write("spalten.txt", Repeated("1 a", " 1 Stk 1,00 19 %", size, " 1,00 x") + "\n");
    TRunResult result = RunQuittor({"extract", "spalten.txt", "spalten.json", "spalten-treffer.txt"}, dir);
    EXPECT_EQ(0, result.status) << result.stderr_text;
    EXPECT_NE(std::string::npos, ReadBytes(dir.File("spalten-treffer.txt"))
                                     .find("Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen."));

    // Whole rows joined by blanks: one invoice line whose description holds all but the last.
    const std::string row = "2 Std 100,00 19 % 200,00 EUR  ";
    dir.Write("zeilen.txt", Repeated("1 Beratung ", row, size, "2 Std 100,00 19 % 200,00 EUR") + "\n");
    result = RunQuittor({"extract", "zeilen.txt", "zeilen.json", "zeilen-treffer.txt"}, dir);
    EXPECT_EQ(0, result.status) << result.stderr_text;
    EXPECT_NE(std::string::npos,
              ReadBytes(dir.File("zeilen-treffer.txt")).find("\nPosition erkannt: Beratung " + row + row));
  }
}

}  // namespace
}  // namespace rechnung::testing_cli
