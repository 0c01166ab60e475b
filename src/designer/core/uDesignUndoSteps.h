// The steps TDesignUndo keeps, and replaying them either way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "uDesignUndoState.h"

namespace designundo {

// A component changed in place: its name before and after (it may have been
// renamed) and what differs, both ways.
struct TPropEntry {
  TRefName NameBefore, NameAfter;
  TCompState Before, After;
};
// Changes that replay together: renames, parents, values, then the places
// among siblings in ascending order, so a run of moves lands exactly.
struct TSegment {
  std::vector<TPropEntry> Entries;
};
// A component with its children made (Created) or destroyed, as a stream,
// with its places and the references others held to it.
struct TSubtreeEntry {
  bool Created = false;
  TRefName Name, Parent;
  std::string Stream;
  int ChildOrder = -1;
  int32_t TabOrder = -1;                                // a pasted control joins the tab order last
  std::vector<std::pair<std::string, int>> OwnerIndex;  // ascending
  std::vector<TRefHold> Holds;
};
using TEntry = std::variant<TSegment, TSubtreeEntry>;

// Layout moves controls nobody named: their bounds are set last.
struct TBoundsFix {
  TRefName NameBefore, NameAfter;
  TBoundsState Before, After;
};

struct TStep {
  std::string Caption, MergeKey;
  std::vector<TEntry> Entries;
  std::vector<TBoundsFix> Fixes;
  std::vector<TRefName> SelBefore, SelAfter;
  size_t Bytes = 0;

  bool Structural() const {
    return std::any_of(Entries.begin(), Entries.end(),
                       [](const TEntry& E) { return std::holds_alternative<TSubtreeEntry>(E); });
  }
};

// What a step costs in memory, about.
size_t StepBytes(const TStep& S);

// Restores the design as it was before (Forward false) or after the step.
// When a restore fails, what was done is undone again and the error raised.
void ReplayStep(const TStep& S, bool Forward, lcl::TComponent* Root);

}  // namespace designundo
