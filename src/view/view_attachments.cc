// The documents attached to the invoice, by name, type and size: never as a link, never as
// data that a browser would open or run.
#include "model/attachments.h"
#include "view/german_format.h"
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"

namespace rechnung {

// The lists in source run parallel to the attachments by index. They may be shorter, so each
// access checks its own list first.
void WriteAttachments(std::string* html, const TPageContext& page, const TViewSource& source) {
  const std::vector<TAttachment>& attachments = page.invoice.Attachments();
  if (attachments.empty()) return;
  html::OpenTag(html, "section", "attachments", TermTitle("BG-24"));
  html::WriteElement(html, "h2", "Anlagen");
  // Five columns, matched by the five cells that each row writes below. This fixed markup is
  // appended directly, since WriteElement would escape it.
  html->append(
      "<table><thead><tr><th>Datei oder Adresse</th><th>Art</th><th class=\"amount\">Größe</th>"
      "<th>Beschreibung</th><th>Kennung</th></tr></thead><tbody>");
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const TAttachment& attachment = attachments[i];
    // Without a name the row shows the address instead, as plain text, and the title of the cell
    // changes from BT-125 to BT-124 with it.
    const std::string name = i < source.attachment_names.size() ? source.attachment_names[i] : std::string();
    html::OpenTag(html, "tr");
    if (!name.empty()) {
      html::WriteElement(html, "td", name, {}, TermTitle("BT-125"));
    } else {
      html::WriteElement(html, "td", attachment.Uri, {}, TermTitle("BT-124"));
    }
    html::WriteElement(html, "td", attachment.Mime, {}, "BT-125 MIME-Code");
    std::string size;
    // The test asks whether a size is present, not how large it is, so an attachment of 0 bytes
    // shows "0 Byte". GermanBytes never returns an empty text, so an empty size below means it is
    // unknown, and the problem text takes its place in the same cell.
    if (i < source.attachment_sizes.size() && source.attachment_sizes[i]) size = GermanBytes(*source.attachment_sizes[i]);
    if (size.empty() && i < source.attachment_problems.size()) size = source.attachment_problems[i];
    html::WriteElement(html, "td", size, "amount");
    html::WriteElement(html, "td", attachment.Description, {}, TermTitle("BT-123"));
    html::WriteElement(html, "td", attachment.Id, {}, TermTitle("BT-122"));
    html::CloseTag(html, "tr");
  }
  html->append("</tbody></table>");
  html::CloseTag(html, "section");
}

}  // namespace rechnung
