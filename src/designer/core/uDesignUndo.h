// TDesignUndo: the designer's undo and redo. Every user action is one step,
// recorded through one path: the designer says what it is about to change
// (WillChange, WillReorder, WillDestroy) or what it made (Created) between
// BeginAction and EndAction. A step keeps only what differs, addressed by
// name, so undoing every step gives back the design stream byte for byte.
//
// Within an action:
//  * Created(C) once C is complete (named, parented, placed); a component
//    changed after a Created or WillDestroy of the same action needs its
//    WillChange again (those close what was open, so the step replays in
//    order).
//  * Free a component right after its WillDestroy, before the next one; a
//    component inside one already named to go is ignored (it goes with it).
//  * Never pass a component already destroyed.
// Actions naming many components (a drag of a large selection) take from
// the change listeners which of them only moved; anything else heard makes
// such a component be captured whole, as in small actions.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "lcl/classes.h"
#include "lcl/controls.h"

class TDesignUndo {
 public:
  // Root: the design root that owns the design's components (the design form, or the frame root of
  // a frame document). MemoryCap: bytes of recorded steps kept; the oldest steps go beyond it.
  explicit TDesignUndo(lcl::TComponent* Root, size_t MemoryCap = 64u << 20);
  ~TDesignUndo();
  TDesignUndo(const TDesignUndo&) = delete;
  TDesignUndo& operator=(const TDesignUndo&) = delete;

  // One user action. Everything recorded until EndAction is one step. A non-empty MergeKey merges
  // the step into the previous one when that one has the same key, was the last action, touched the
  // same components, and no undo/redo/save point came between (a run of arrow-key nudges = one
  // step).
  void BeginAction(std::string Caption, const std::vector<lcl::TPersistent*>& SelectionBefore,
                   std::string MergeKey = {});
  void WillChange(
      lcl::TComponent* C);  // before any published property / bounds / DesignInfo of C changes
  void WillReorder(lcl::TControl* C);  // before C's z-order place in its parent changes
  void Created(
      lcl::TComponent* C);  // after C (and anything it owns/parents) was made, named, placed
  void WillDestroy(lcl::TComponent* C);  // before C goes (its children with it)
  // Ends the action; a step in which nothing differs is dropped. Nesting Begin/End is allowed (the
  // outermost pair makes the step) so that a command built of commands stays one step.
  void EndAction(const std::vector<lcl::TPersistent*>& SelectionAfter);
  // Drops what was recorded without changing the design; ends the action at
  // any depth (the outer EndAction calls that follow do nothing).
  void CancelAction();
  // Ends the action at any depth and puts the design back as it was before
  // it began; nothing is kept to redo (a change the design refused half-way).
  void RevertAction();
  bool InAction() const;
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoCaption() const;
  std::string RedoCaption() const;
  // Restore the design as it was before / after the step; answer the selection to show then
  // (components looked up again: a component destroyed and re-made is a new object).
  // When a restore fails the design is put back as it was, the history
  // stays, and the error is raised.
  std::vector<lcl::TPersistent*> Undo();
  std::vector<lcl::TPersistent*> Redo();
  void MarkSaved();          // the design as it is now is the saved one
  bool AtSavePoint() const;  // undoing/redoing back to the saved state answers true
  void Clear();
  size_t MemoryUsed() const;

  // { beyond what the designer needs }
  size_t MemoryCap() const { return FMemoryCap; }
  size_t StepCount() const;
  // Actions naming more components than this record only the properties the
  // change listeners heard changing (default 16).
  void SetFullCaptureLimit(size_t Components);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  size_t FMemoryCap;
};
