/*
 * Gathers findings per key in vectors searched from the front, which keeps the order of first
 * mention. An added value is checked against the exclusions recorded so far, so Exclude must run
 * before the Add it should stop. Refusals and notes are kept apart and leave existing proposals
 * unchanged.
 */
#include "extract/layout/field_proposals.h"

#include <utility>

namespace rechnung {

void TFieldProposals::Add(std::string_view key, std::string_view value) {
  if (value.empty()) return;
  for (const TExcluded& excluded : excluded_) {
    if (excluded.key == key && excluded.value == value) {
      Refuse(key, excluded.reason);
      return;
    }
  }
  for (TProposal& proposal : proposals_) {
    if (proposal.key != key) continue;
    // An empty value marks a key that was only placed: the first finding fills it without a
    // conflict.
    if (proposal.value.empty()) {
      proposal.value = std::string(value);
    } else if (proposal.value != value) {
      // The first value stays and the flag is never cleared: «A», «B», «A» remains a
      // contradiction.
      proposal.conflict = true;
    }
    return;
  }
  proposals_.push_back(TProposal{std::string(key), std::string(value)});
}

void TFieldProposals::Exclude(std::string_view key, std::string_view value, TRefusal reason) {
  excluded_.push_back(TExcluded{std::string(key), std::string(value), reason});
}

void TFieldProposals::Place(std::string_view key) {
  for (const TProposal& proposal : proposals_) {
    if (proposal.key == key) return;
  }
  proposals_.push_back(TProposal{std::string(key), ""});
}

// The view points into the stored string, so a later Add or Place can invalidate it.
std::string_view TFieldProposals::Value(std::string_view key) const {
  for (const TProposal& proposal : proposals_) {
    if (proposal.key == key) return proposal.conflict ? std::string_view() : std::string_view(proposal.value);
  }
  return {};
}

// Unlike Value, this is true for a contradictory key as well.
bool TFieldProposals::Has(std::string_view key) const {
  for (const TProposal& proposal : proposals_) {
    if (proposal.key == key) return !proposal.value.empty();
  }
  return false;
}

void TFieldProposals::Refuse(std::string_view key, TRefusal reason) { Refuse(key, std::string(RefusalText(reason))); }

void TFieldProposals::Refuse(std::string_view key, std::string reason) {
  // Later reasons for the same key are dropped.
  if (!Refused(key)) refusals_.emplace_back(std::string(key), std::move(reason));
}

bool TFieldProposals::Refused(std::string_view key) const {
  for (const auto& [refused, reason] : refusals_) {
    if (refused == key) return true;
  }
  return false;
}

void TFieldProposals::Note(std::string_view key, std::string_view note) {
  if (NoteFor(key).empty()) notes_.emplace_back(std::string(key), std::string(note));
}

std::string_view TFieldProposals::NoteFor(std::string_view key) const {
  for (const auto& [noted, note] : notes_) {
    if (noted == key) return note;
  }
  return {};
}

}  // namespace rechnung
