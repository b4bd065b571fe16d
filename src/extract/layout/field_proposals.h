#ifndef QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_
#define QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_

// What the layout pass found for each header field, before it decides: equal findings are
// one proposal, differing ones a contradiction, and neither replaces what the labelled rules
// took.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/candidate_checks.h"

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
  // A value that the page shows for `key` but that is no value of it, whoever finds it: adding
  // it refuses the key for `reason` instead.
  void Exclude(std::string_view key, std::string_view value, TRefusal reason);
  // Keeps the place of `key` in the order of the proposals for findings added later.
  void Place(std::string_view key);
  // Notes that the page shows something for `key` that is no value of it; the first reason
  // is said when nothing is proposed for the key.
  void Refuse(std::string_view key, TRefusal reason);
  // The same with a reason of its own: the text after key + ": ".
  void Refuse(std::string_view key, std::string reason);
  bool Refused(std::string_view key) const;
  // Keys refused with their reasons, in the order they were first refused.
  const std::vector<std::pair<std::string, std::string>>& Refusals() const { return refusals_; }
  // A line said after the hit of `key`, when it is taken.
  void Note(std::string_view key, std::string_view note);
  std::string_view NoteFor(std::string_view key) const;
  // The value found for `key` ("" when none, only placed, or contradictory).
  std::string_view Value(std::string_view key) const;
  bool Has(std::string_view key) const;
  // In the order the keys were first found.
  const std::vector<TProposal>& All() const { return proposals_; }

 private:
  std::vector<TProposal> proposals_;
  std::vector<std::pair<std::string, std::string>> refusals_;
  std::vector<std::pair<std::string, std::string>> notes_;
  struct TExcluded {
    std::string key;
    std::string value;
    TRefusal reason;
  };
  std::vector<TExcluded> excluded_;
};

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_FIELD_PROPOSALS_H_
