#include "extract/layout/field_proposals.h"

namespace rechnung {

void TFieldProposals::Add(std::string_view key, std::string_view value) {
  if (value.empty()) return;
  for (TProposal& proposal : proposals_) {
    if (proposal.key != key) continue;
    if (proposal.value != value) proposal.conflict = true;
    return;
  }
  proposals_.push_back(TProposal{std::string(key), std::string(value)});
}

std::string_view TFieldProposals::Value(std::string_view key) const {
  for (const TProposal& proposal : proposals_) {
    if (proposal.key == key) return proposal.conflict ? std::string_view() : std::string_view(proposal.value);
  }
  return {};
}

bool TFieldProposals::Has(std::string_view key) const {
  for (const TProposal& proposal : proposals_) {
    if (proposal.key == key) return true;
  }
  return false;
}

}  // namespace rechnung
