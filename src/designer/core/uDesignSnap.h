// Guides while a drag moves or sizes controls: an edge or centre that comes
// near a sibling's edge or centre, or the parent's client edges, is pulled
// onto it, and a guide line shows where it lies.
#pragma once

#include <cstdint>
#include <vector>

#include "lcl/controls.h"

inline constexpr int SnapDistance = 5;

// Which lines of the moving rectangle may snap: all six for a move, only
// the edges a handle drags for a resize.
struct TSnapLines {
  bool Left = false, CenterX = false, Right = false;
  bool Top = false, CenterY = false, Bottom = false;
  static TSnapLines All() { return {true, true, true, true, true, true}; }
};

// A line where the moved rectangle now meets a target: vertical at X = Pos
// (From, To along Y), or horizontal at Y = Pos. Parent client coordinates.
struct TSnapGuide {
  bool Vertical;
  int32_t Pos, From, To;
  bool operator==(const TSnapGuide&) const = default;
};

struct TSnapResult {
  int32_t Dx = 0, Dy = 0;  // what to add to the moving lines
  std::vector<TSnapGuide> Guides;
};

// Moving: where the pointer would put the rectangle; Others: the siblings'
// bounds; Client: the parent's client rectangle. Each axis snaps on its own
// to the nearest target within SnapDistance; guides are the lines that
// coincide once snapped.
TSnapResult SnapRect(const lcl::TRect& Moving, const std::vector<lcl::TRect>& Others,
                     const lcl::TRect& Client, TSnapLines Lines);
