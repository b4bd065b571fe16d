// The box above the invoice that a reader cannot miss: check's outcome for a draft, what the
// import could not take or found wrong for a received document.
#include "extract/catalogue.h"
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "xml/import_catalogue.h"

namespace rechnung {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Hits that say something was lost or does not add up; the lines that only report a taken
// value stay in the hits file.
bool Matters(std::string_view hit) {
  return Contains(hit, catalogue::kNotTaken) || Contains(hit, catalogue::kConflictingValues) ||
         Contains(hit, catalogue::kTotalDiffers) || Contains(hit, catalogue::kTotalsNotComputed) ||
         Contains(hit, catalogue::kPageDiffers) || Contains(hit, catalogue::kPageNotCompared) ||
         hit == catalogue::kNoLinesProfile;
}

void WriteList(std::string* html, const TMessages& lines) {
  html::OpenTag(html, "ul");
  for (const std::string& line : lines) html::WriteElement(html, "li", line);
  html::CloseTag(html, "ul");
}

}  // namespace

void WriteCheckNotices(std::string* html, const std::vector<TCheckOutcome>& outcomes) {
  bool passed = true;
  for (const TCheckOutcome& outcome : outcomes) passed = passed && outcome.messages.empty();
  html::OpenTag(html, "section", passed ? "notices passed" : "notices failed");
  html::WriteElement(html, "h2", "Prüfung des Entwurfs");
  for (const TCheckOutcome& outcome : outcomes) {
    if (outcome.messages.empty()) {
      html::WriteElement(html, "p", std::string(outcome.format) + ": Prüfung bestanden");
    } else {
      html::WriteElement(html, "p", std::string(outcome.format) + ": " + std::to_string(outcome.messages.size()) +
                                        (outcome.messages.size() == 1 ? " Meldung" : " Meldungen"));
      WriteList(html, outcome.messages);
    }
  }
  html::CloseTag(html, "section");
}

void WriteImportNotices(std::string* html, const TMessages& hits) {
  TMessages shown;
  TMessages origin;  // what the document is, and the PDF it came in
  for (const std::string& hit : hits) {
    if (Matters(hit)) shown.push_back(hit);
    if (hit.starts_with(catalogue::kSyntaxPrefix) || hit.starts_with(catalogue::kEmbeddedXmlTaken)) {
      origin.push_back(hit);
    }
  }
  html::OpenTag(html, "section", shown.empty() ? "notices passed" : "notices failed");
  html::WriteElement(html, "h2", "Empfangene Rechnung");
  for (const std::string& line : origin) html::WriteElement(html, "p", line);
  if (shown.empty()) {
    html::WriteElement(html, "p", "Alle Angaben übernommen; die Summen des Dokuments stimmen.");
  } else {
    WriteList(html, shown);
  }
  html::CloseTag(html, "section");
}

}  // namespace rechnung
