#ifndef QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_
#define QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_

// What a page states about VAT for all its lines: the one rate it charges («zzgl. 19 %
// USt», «USt. (19 %)»), and why it charges none: the small-business rule (§ 19 UStG) or an
// exemption («Steuerfreie Leistungen nach § 4 Nr. 14 UStG»).

#include <optional>
#include <string>

#include "extract/layout/layout_page.h"

namespace rechnung {

struct TTaxNotes {
  std::optional<int> single_rate;             // the only rate the page names with VAT
  std::optional<std::string> small_business;  // the sentence citing § 19 UStG
  std::optional<std::string> exemption;       // the sentence stating another exemption
};

TTaxNotes ReadTaxNotes(const TLayoutPage& page);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_
