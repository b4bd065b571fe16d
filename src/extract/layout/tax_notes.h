#ifndef QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_
#define QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_

// What a page states about VAT for all its lines: the one rate it charges («zzgl. 19 %
// USt», «USt. (19 %)»), and why it charges none: the small-business rule (§ 19 UStG), the
// buyer owing the VAT (AE: «Steuerschuldnerschaft des Leistungsempfängers», «Reverse
// Charge», «§ 13b UStG»), an intra-community supply (K: «steuerfreie innergemeinschaftliche
// Lieferung», «§ 4 Nr. 1b UStG»), an export (G: «Ausfuhrlieferung») or another exemption
// («Steuerfreie Leistungen nach § 4 Nr. 14 UStG»).

#include <optional>
#include <string>

#include "extract/layout/layout_page.h"

namespace rechnung {

// A VAT category beyond S and E that the page states for its lines without VAT, with the
// sentence that says so.
struct TTaxCategory {
  std::string code;  // "AE", "K" or "G"
  std::string sentence;
};

struct TTaxNotes {
  std::optional<int> single_rate;             // the only rate the page names with VAT
  std::optional<std::string> small_business;  // the sentence citing § 19 UStG
  std::optional<std::string> exemption;       // the sentence stating another exemption
  std::optional<TTaxCategory> category;       // one of AE, K and G, when the page states exactly one
};

TTaxNotes ReadTaxNotes(const TLayoutPage& page);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_TAX_NOTES_H_
