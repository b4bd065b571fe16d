// Texts built to make the invoice-line pattern backtrack end quickly; long ordinary lines
// are still read.
#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

TEST(BoundedWork, BacktrackingLineEndsWithItsOrdinaryOutcome) {
  TTempDir dir;
  // A position number, a long run of blanks and no valid tail: the plain pattern would try
  // every split of the blanks between the columns.
  dir.Write("in.txt", "1" + std::string(100000, ' ') + "1,00 x\n");
  TRunResult result = RunQuittor({"extract", "in.txt", "out.json", "hits.txt"}, dir);
  EXPECT_EQ(0, result.status) << result.stderr_text;
  EXPECT_NE(std::string::npos,
            ReadBytes(dir.File("hits.txt")).find("Keine sicher zuordenbare Positionstabelle"));
}

TEST(BoundedWork, LongOrdinaryLinesAreRead) {
  TTempDir dir;
  std::string prose;
  while (prose.size() < 1000000) prose += "1 Beratung und Montage vor Ort, wie besprochen 19 % ";
  dir.Write("in.txt", prose + "\n1 Beratung 2 Std 100,00 19 % 200,00 EUR\n" + std::string(200000, ' ') + "x\n");
  TRunResult result = RunQuittor({"extract", "in.txt", "out.json", "hits.txt"}, dir);
  EXPECT_EQ(0, result.status) << result.stderr_text;
  EXPECT_NE(std::string::npos, ReadBytes(dir.File("hits.txt")).find("Position erkannt: Beratung [ungeprüft]"));
}

}  // namespace
}  // namespace rechnung::testing_cli
