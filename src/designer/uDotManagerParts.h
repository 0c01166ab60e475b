#pragma once

// What the dot manager's two halves share: the handles' geometry and the
// clamping of bounds read from a file onto the surface.

#include <QObject>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "lcl/controls.h"
#include "lcl/qt/qtwidgetset.h"

namespace dotparts {

constexpr int DotSize = 8;
constexpr int FormOffset = 8;  // where the design form stays on the surface

// The edges a handle drags: left, top, right, bottom.
struct TEdges {
  bool L, T, R, B;
};
inline constexpr TEdges DotEdges[8] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 0, 0},
                                       {0, 0, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}};

inline int32_t Sat(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

// Qt keeps widget coordinates within 16 bits; bounds from a file may hold
// anything, and a handle far off the surface is as good as one at its edge.
inline int OnSurface(int64_t V) {
  return int(std::clamp<int64_t>(V, -30000, 30000));
}

}  // namespace dotparts

// The controls of a large drag, drawn as one picture while they move.
class TImageDrag {
 public:
  std::vector<lcl::TControl*> Controls;
  lcl::qt::TGeometryFreeze Freeze;
};

class TDotManager;

// Watches the application while a drag runs, for what ends it from outside
// the widget that has the mouse: Escape cancels it; a move with the button
// up (its release went elsewhere) and the window losing the focus end it.
class TDragWatch : public QObject {
 public:
  explicit TDragWatch(TDotManager* Manager);
  ~TDragWatch() override;
  // Told nothing more: the drag it watched has ended.
  void Disarm();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TDotManager* FManager;
};
