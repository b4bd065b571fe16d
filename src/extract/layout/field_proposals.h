#ifndef QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_
#define QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_

// What the layout pass found for each header field, before it decides: equal findings are
// one proposal, differing ones a contradiction, and neither replaces what the labelled rules
// took.

#include <string>
#include <string_view>
#include <vector>

namespace rechnung {

class TFieldProposals {
 public:
  struct TProposal {
    std::string key;
    std::string value;
    bool conflict = false;
  };

  // Adds a finding; an empty value is none.
  void Add(std::string_view key, std::string_view value);
  // The value found for `key` ("" when none or contradictory).
  std::string_view Value(std::string_view key) const;
  bool Has(std::string_view key) const;
  // In the order the keys were first found.
  const std::vector<TProposal>& All() const { return proposals_; }

 private:
  std::vector<TProposal> proposals_;
};

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_
