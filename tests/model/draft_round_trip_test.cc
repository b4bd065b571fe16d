// Drafts that the fuzz targets found not to survive Save and Load unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using testing_cli::kBom;
using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;

TEST(DraftRoundTrip, RemovedDefaultsStayRemoved) {
  TTempDir dir;
  TInvoice loaded;
  loaded.Load(dir.Write("in.json",
                        R"({"version": 1, "fields": {"note": "x", "currency": "", "buyer_country": " "},)"
                        R"( "lines": []})"));
  ASSERT_THAT(loaded.Fields().Lines(), ElementsAre("seller_country=DE", "note=x"));

  loaded.Save(dir.File("out.json"));
  EXPECT_EQ(std::string(kBom) +
                "{\n  \"version\": 1,\n  \"fields\": {\n    \"currency\": \"\",\n    \"buyer_country\": \"\",\n"
                "    \"seller_country\": \"DE\",\n    \"note\": \"x\"\n  },\n  \"lines\": [\n  ]\n}",
            ReadBytes(dir.File("out.json")));
  TInvoice reloaded;
  reloaded.Load(dir.File("out.json"));
  EXPECT_EQ(loaded.Fields().Lines(), reloaded.Fields().Lines());
}

TEST(DraftRoundTrip, AFieldNameHoldingAnEqualsSignIsRefusedByName) {
  // Such a name was stored anew for every member of that name and saved under the text
  // before its "=". The name is quoted as in the file, so that one holding a line break
  // still gives a message of one line.
  struct Case {
    const char* name_in_file;
    const char* message;
  };
  static const Case kCases[] = {
      {"=buyer_reference", R"("=buyer_reference": Feldname mit "=" nicht erlaubt.)"},
      {"note=", R"("note=": Feldname mit "=" nicht erlaubt.)"},
      {"a=b", R"("a=b": Feldname mit "=" nicht erlaubt.)"},
      {R"(a=\n\"b)", R"("a=\n\"b": Feldname mit "=" nicht erlaubt.)"},
  };
  TTempDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name_in_file);
    TInvoice invoice;
    invoice.SetValue("number", "vorher");
    const std::string name = c.name_in_file;
    const std::string path = dir.Write(
        "in.json", std::string(R"({"version": 1, "fields": {")") + name + R"(": "1", ")" + name + R"(": "2"}, "lines": []})");
    EXPECT_THAT([&] { invoice.Load(path); },
                ::testing::ThrowsMessage<TConversionError>(::testing::StrEq(c.message)));
    EXPECT_EQ("vorher", invoice.GetValue("number"));
  }
}

}  // namespace
}  // namespace rechnung
