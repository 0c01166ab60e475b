// The alignment tool bar's actions and the z-order commands on a selection.
// The design form and a frame document's frame are never moved or sized by
// them: they are the surface, not something placed on it.
#pragma once

#include <functional>
#include <vector>

#include "lcl/controls.h"

enum class TAlignAction { AutoContent, Left, Top, Right, Bottom, VContent, HContent };

// Reference: the first selected control. Every other selected control takes
// the reference's edge or size: AutoContent both sizes, Left/Top/Right/Bottom
// the edge (a control with another parent gets the edge converted through the
// screen), VContent the height, HContent the width. WillChange(C) comes
// before C changes, and only when it does. Answers whether anything changed.
bool AlignSelection(TAlignAction Action, const std::vector<lcl::TPersistent*>& Selection,
                    const std::function<void(lcl::TComponent*)>& WillChange = {});

// The alignment palette's further commands. Selected controls are taken
// per parent, the surface never. Center*: each parent's group, kept as it
// lies within itself, to the middle of the parent's client area. Space*:
// a group of three or more, its outermost two staying, gets equal gaps
// between neighbours (in their order along the axis). SameWidth and
// SameHeight: every selected control grows to the widest (tallest) one.
// Mirror*: a group of two or more swaps sides within the box it spans, each
// control keeping its size (the leftmost ends rightmost).
enum class TArrangeAction {
  CenterHorizontally,
  CenterVertically,
  SpaceHorizontally,
  SpaceVertically,
  SameWidth,
  SameHeight,
  MirrorHorizontally,
  MirrorVertically
};
bool ArrangeSelection(TArrangeAction Action, const std::vector<lcl::TPersistent*>& Selection,
                      const std::function<void(lcl::TComponent*)>& WillChange = {});
// Whether Action has anything to work on in Selection.
bool CanArrangeSelection(TArrangeAction Action, const std::vector<lcl::TPersistent*>& Selection);

// Each selected control to the top (or bottom) of its parent's z-order, which
// is the order the design file lists children in. Selected controls keep
// their order among themselves. WillReorder(C) comes before C moves, and only
// when it does. Answers whether anything changed.
bool BringSelectionToFront(const std::vector<lcl::TPersistent*>& Selection,
                           const std::function<void(lcl::TControl*)>& WillReorder = {});
bool SendSelectionToBack(const std::vector<lcl::TPersistent*>& Selection,
                         const std::function<void(lcl::TControl*)>& WillReorder = {});
