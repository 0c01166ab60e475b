// The selection on the surface: the eight grab handles of a single
// selection, the grey corner marks of a multiple one, and the drags that move
// the selection or resize one control by a handle.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "designer/core/uDesignSnap.h"
#include "lcl/controls.h"

namespace lcl {
class TComponent;
class TCustomForm;
class TPersistent;
}  // namespace lcl

class TDotManager;

// One grab handle, 8 x 8, on the surface beside the form (never part of the
// design).
class TDot : public QWidget {
  Q_OBJECT
 public:
  TDot(QWidget* Parent, TDotManager* Manager, int Index);
  int Index() const { return FIndex; }
  TDotManager* Manager() const { return FManager; }
  // Kept on screen but drawn empty while it is the handle being dragged:
  // a hidden widget would lose the mouse it captured.
  void SetTransparent(bool Value);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  TDotManager* FManager;
  int FIndex;
  bool FTransparent = false;
};

// Painted over the whole surface, never hit by the mouse: the corner marks of
// a multiple selection (thousands of them cost one paint, not thousands of
// widgets) and, below them, the markers of non-visual components.
class TSelectionMarks : public QWidget {
  Q_OBJECT
 public:
  explicit TSelectionMarks(QWidget* Parent);
  std::vector<QRect> Marks;  // 8 x 8 each, in surface coordinates
  // A large drag shows the moving controls as parts of one picture of the
  // form taken when the drag began: source rectangle, place on the surface.
  QPixmap DragImage;
  std::vector<std::pair<QRect, QPoint>> DragParts;
  QRect DragPartsBounds() const;
  // The rectangle a Ctrl+drag spans (surface coordinates; empty: none).
  // Moving it repaints only its edges: beneath a band over a whole form
  // lie all of its controls.
  void SetBand(const QRect& Value);
  const QRect& Band() const { return FBand; }
  // The snapping guides of the drag under way (surface coordinates).
  void SetGuides(std::vector<QLine> Value);
  const std::vector<QLine>& Guides() const { return FGuides; }
  std::function<void(QPainter&, const QRect& Dirty)> OnPaintBelow;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QRect FBand;
  std::vector<QLine> FGuides;
};

class TDotManager {
 public:
  using TNotifyEvent = std::function<void(TDotManager* Sender)>;
  using TChangeEvent = std::function<void(lcl::TComponent* AComponent)>;

  TDotManager(QWidget* DotParent, lcl::TCustomForm* Form,
              std::vector<lcl::TPersistent*>* Selection);
  ~TDotManager();
  TDotManager(const TDotManager&) = delete;
  TDotManager& operator=(const TDotManager&) = delete;

  // A component's rectangle in the surface's coordinates (a marker's with
  // its frame); empty for anything else.
  lcl::TRect ComponentRect(const lcl::TPersistent* C) const;
  void UpdateDots();
  void ShowDots(bool Show);
  void ClearExtraDots();
  void RemoveExtraDots();
  void ShowExtraDots(bool Show);
  // The marks Items would have once selected, shown while a Ctrl+drag spans
  // its rectangle, so the release changes nothing on screen.
  void PreviewMarks(const std::vector<lcl::TPersistent*>& Items);
  // Kept for the callers that place the handles after a change they made.
  void Reposition() { UpdateDots(); }

  // { the move drag }
  void BeginMove(lcl::TComponent* C, bool LeftButton);
  // Snap: this step may snap (SnapToGuides on and Alt not held).
  void MoveTo(bool Snap = false);
  void EndMove();

  // { the handle drag, from a TDot; X, Y in the dot's coordinates }
  void DotMouseDown(TDot* Dot, Qt::MouseButton Button, int X, int Y);
  void DotMouseMove(TDot* Dot, int X, int Y, bool Snap = false);
  void DotMouseUp(TDot* Dot, Qt::MouseButton Button);

  // Ends a drag under way as a release would (the change stays), or takes
  // back what it changed; nothing when no drag runs.
  void EndDrag();
  void CancelDrag();

  bool IsDragging() const { return FDragging; }
  bool Resizing() const { return FResizing; }
  lcl::TComponent* DragComponent() const { return FDragComponent; }
  TDot* Dot(int Index) const { return FDots[size_t(Index)]; }
  TSelectionMarks* Marks() const { return FMarks; }
  QWidget* DotParent() const { return FDotParent; }

  TNotifyEvent OnResizeBegin, OnResizeEnd;
  // Told before a drag first changes a component and after the drag ends,
  // so the designer records one undo step per drag.
  TNotifyEvent OnDragBegin, OnDragEnd;
  // Told instead of OnDragEnd when a drag is cancelled: its change is undone.
  TNotifyEvent OnDragCancel;
  // A marker moved with a drag: its old and new places need painting.
  TNotifyEvent OnMarkersMoved;
  // The form's root control that stands for the form (a frame document's
  // frame); never moved.
  std::function<lcl::TControl*()> DesignRoot;

  // Beyond this many moving controls a drag moves pictures of them and the
  // widgets follow when it ends: moving thousands of widgets at every mouse
  // step cannot keep up with the pointer.
  static constexpr size_t LargeDrag = 64;

  // Drags snap to siblings and the parent's client edges. One setting for
  // every open design; off, moves stay pixel-exact.
  static inline bool SnapToGuides = false;

 private:
  std::vector<QRect> MarksOf(const std::vector<lcl::TPersistent*>& Items) const;
  void SetMarks(std::vector<QRect> Marks);
  lcl::TPoint SurfaceOrigin() const;
  void BeginImageDrag(const std::vector<lcl::TControl*>& Moving);
  void UpdateImageDrag();
  void EndImageDrag();
  bool IsRoot(const lcl::TPersistent* C) const;
  void RaiseDots();
  void StartWatch();
  void FinishDrag(bool Cancel);
  // Shifts Dx, Dy so the moving controls' box meets a target; shows guides.
  void SnapMove(lcl::TControl* Ref, const std::vector<lcl::TControl*>& Moving, int64_t& Dx,
                int64_t& Dy);
  // Guides in Parent's client coordinates onto the surface.
  void ShowGuides(const std::vector<TSnapGuide>& Guides, const lcl::TWinControl* Parent);

  QWidget* FDotParent;
  lcl::TCustomForm* FForm;
  std::vector<lcl::TPersistent*>* FSelection;
  std::array<TDot*, 8> FDots{};
  TSelectionMarks* FMarks;
  bool FMarksShown = false;
  bool FResizing = false;
  bool FDragging = false;
  bool FDragStarted = false;
  lcl::TPoint FGrabOffset;
  lcl::TComponent* FDragComponent = nullptr;
  std::unique_ptr<class TImageDrag> FImageDrag;
  std::unique_ptr<class TDragWatch> FWatch;
  TDot* FDragDot = nullptr;  // the handle of a handle drag, which has the mouse
};
