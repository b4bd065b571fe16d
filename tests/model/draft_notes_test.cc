// The second draft version's notes and further header terms in the draft file: read, written
// back unchanged, and never read from a first-version draft.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"
#include "model/reading_faults.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Header terms are fields like any other; the notes are a top-level array.
constexpr char kFields[] =
    R"({"number": "R-1", "seller_trading_name": "Kessler & Licht", "tax_point_code": "35",)"
    R"( "object_id": "KS-AB 123", "object_id_scheme": "ABZ", "process_id": "urn:beispiel:prozess"})";
// The three entries differ on purpose: one with both members, one without a subject, and one with
// an escaped line break and the unknown member "seite". In the raw string \n is still two
// characters, which the JSON reader turns into a line break.
constexpr char kNotes[] =
    R"([{"text": "AGB <gelten>", "subject": "AAI"}, {"text": "ohne Betreff"},)"
    R"( {"text": "Zeile 1\nZeile 2", "subject": "REG", "seite": 2}])";

// The notes are spliced in as raw JSON, so a test can pass an array, an object or entries of a
// wrong kind.
std::string Draft(int version, const std::string& notes) {
  return "{\"version\": " + std::to_string(version) + ", \"fields\": " + kFields +
         ", \"lines\": [], \"notes\": " + notes + "}";
}

class DraftNotesTest : public ::testing::Test {
 protected:
  // Every call returns a fresh invoice, and whatever Load throws passes through to the caller,
  // which the refusal tests rely on.
  TInvoice LoadBytes(const std::string& bytes) {
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

  TTempDir dir_;
};

TEST_F(DraftNotesTest, ReadsTheNotesInOrderWithTheirUnknownMembers) {
  const TInvoice invoice = LoadBytes(Draft(2, kNotes));
  ASSERT_EQ(3u, invoice.Notes().size());
  EXPECT_EQ("AGB <gelten>", invoice.Notes()[0].Text);
  EXPECT_EQ("AAI", invoice.Notes()[0].Subject);
  EXPECT_EQ("ohne Betreff", invoice.Notes()[1].Text);
  EXPECT_EQ("", invoice.Notes()[1].Subject);
  EXPECT_EQ("Zeile 1\nZeile 2", invoice.Notes()[2].Text);
  EXPECT_THAT(invoice.Notes()[2].UnknownMembers, ElementsAre("seite"));
  EXPECT_TRUE(invoice.UnknownMembers().empty());
  EXPECT_EQ("ABZ", invoice.GetValue("object_id_scheme"));
}

TEST_F(DraftNotesTest, WritesBackWhatItRead) {
  const TInvoice invoice = LoadBytes(Draft(2, kNotes));
  invoice.Save(dir_.File("saved.json"));
  const std::string saved = ReadBytes(dir_.File("saved.json"));
  // Pins the written form: text before subject, "<" left unescaped, and no subject member for a
  // note whose subject is empty.
  EXPECT_THAT(saved, HasSubstr("\"notes\": [\n    {\n      \"text\": \"AGB <gelten>\",\n      \"subject\": \"AAI\"\n"
                               "    },\n    {\n      \"text\": \"ohne Betreff\"\n    },"));
  EXPECT_THAT(saved, HasSubstr("\"seller_trading_name\": \"Kessler & Licht\""));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  again.Save(dir_.File("again.json"));
  // Loading a saved draft and saving it again must give the same bytes.
  EXPECT_EQ(saved, ReadBytes(dir_.File("again.json")));
  ASSERT_EQ(3u, again.Notes().size());
  EXPECT_EQ("REG", again.Notes()[2].Subject);
  EXPECT_EQ("Zeile 1\nZeile 2", again.Notes()[2].Text);
  EXPECT_EQ("urn:beispiel:prozess", again.GetValue("process_id"));
}

TEST_F(DraftNotesTest, AFirstVersionDraftReadsAndWritesNoNotes) {
  // In a version 2 draft an object here would be a reading fault; version 1 does not look at it.
  const TInvoice invoice = LoadBytes(Draft(1, "{\"nichts\": 5}"));
  EXPECT_TRUE(invoice.Notes().empty());
  invoice.Save(dir_.File("saved.json"));
  EXPECT_THAT(ReadBytes(dir_.File("saved.json")), testing::Not(HasSubstr("notes")));
  // A draft without notes writes no member for them.
  LoadBytes(Draft(2, "[]")).Save(dir_.File("empty.json"));
  EXPECT_THAT(ReadBytes(dir_.File("empty.json")), testing::Not(HasSubstr("notes")));
}

TEST_F(DraftNotesTest, RefusesNotesThatAreNoObjects) {
  // These cases end the load with an exception, unlike a "notes" member that is itself no array,
  // which only leaves a reading fault.
  struct Case {
    std::string notes;
    const char* message;
  };
  // One entry and a hundred more make 101, one above the limit.
  std::string hundred_and_one = "[{}";
  for (int i = 0; i < 100; ++i) hundred_and_one += ", {}";
  hundred_and_one += "]";
  const Case kCases[] = {
      {"[\"AGB\"]", "Ungültige Bemerkung."},
      {"[null]", "Ungültige Bemerkung."},
      {hundred_and_one, "Zu viele Bemerkungen."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.notes);
    EXPECT_THAT([&] { LoadBytes(Draft(2, c.notes)); }, ThrowsMessage<TConversionError>(StrEq(c.message)));
  }
  std::string hundred = hundred_and_one;
  // Cuts the five characters "[{}, " and puts the bracket back, which leaves exactly 100 entries,
  // the most that load.
  hundred.replace(0, 5, "[");
  EXPECT_EQ(100u, LoadBytes(Draft(2, hundred)).Notes().size());
}

// A member that cannot be read is noted, and the rest read on.
TEST_F(DraftNotesTest, NotesWhatCannotBeRead) {
  EXPECT_THAT(ReadingFaultMessages(LoadBytes(Draft(2, "{}"))), ElementsAre("notes: JSON-Array erwartet."));
  // Each entry has its own fault, and the messages count the notes from 1, so index 0 is
  // "Bemerkung 1".
  const TInvoice invoice = LoadBytes(Draft(2, R"([{"text": {}, "subject": "AAI"}, {"text": "a", "text": "b"}])"));
  EXPECT_THAT(ReadingFaultMessages(invoice),
              ElementsAre("Bemerkung 1: text: Text erwartet.", "Bemerkung 2: text: doppelt angegeben."));
  // The unreadable text costs the first note only that member; its subject is still there.
  EXPECT_EQ("AAI", invoice.Notes()[0].Subject);
}

}  // namespace
}  // namespace rechnung
