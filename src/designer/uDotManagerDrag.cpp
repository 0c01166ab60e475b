/*
 * Runs the two drags of the design surface: a move drag that BeginMove starts, MoveTo steps and
 * EndMove closes, and a handle drag that a TDot drives through DotMouseDown, DotMouseMove and
 * DotMouseUp. Both set FDragging, start a TDragWatch application filter, and end in FinishDrag,
 * which drops the watch, frees the pressed dot's mouse grab, fires the end or cancel events and
 * shows the handles or marks again. OnDragBegin fires only at the first step that changes
 * something, so a click without movement records nothing. Snapping shifts a step through SnapRect
 * and draws guides on the marks overlay. Above LargeDrag moving controls, their widgets are drawn
 * as parts of one picture of the form.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "designer/core/uDesignMarkers.h"
#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/qt/qtwidgetset.h"
#include "uDotManager.h"
#include "uDotManagerParts.h"

using namespace dotparts;

// { TDragWatch }

TDragWatch::TDragWatch(TDotManager* Manager) : FManager(Manager) {
  // Filters the events of every object in the application for as long as the watch lives; the
  // destructor removes the filter.
  qApp->installEventFilter(this);
}

TDragWatch::~TDragWatch() {
  qApp->removeEventFilter(this);
}

bool TDragWatch::eventFilter(QObject* Watched, QEvent* Event) {
  // After Disarm the watch passes every event through until deleteLater destroys it.
  if (!FManager) return false;
  switch (Event->type()) {
    case QEvent::KeyPress:
      // Eaten: the designer would take it for "select the parent".
      if (static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape) return false;
      // CancelDrag reaches FinishDrag, which disarms this very watch and schedules its deletion;
      // the object stays valid until this call returns.
      FManager->CancelDrag();
      return true;
    case QEvent::MouseMove:
      // Any object's mouse move counts, so a release that reached another widget still ends the
      // drag on the next move.
      if (!(static_cast<QMouseEvent*>(Event)->buttons() & Qt::LeftButton)) FManager->EndDrag();
      return false;
    case QEvent::ApplicationStateChange:
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) FManager->EndDrag();
      return false;
    case QEvent::WindowDeactivate:
      // Only the surface's own top-level window losing activation ends the drag; other windows
      // deactivating are ignored.
      if (Watched == FManager->DotParent()->window()) FManager->EndDrag();
      return false;
    default: return false;
  }
}

void TDragWatch::Disarm() {
  FManager = nullptr;
}

// { the move drag }

void TDotManager::StartWatch() {
  // One watch at a time; FinishDrag nulls FWatch, so the next drag creates a fresh one.
  if (!FWatch) FWatch = std::make_unique<TDragWatch>(this);
}

void TDotManager::EndDrag() {
  FinishDrag(false);
}

void TDotManager::CancelDrag() {
  FinishDrag(true);
}

// The first three steps run even with no drag under way, so every call clears the grabbed
// component, the guides and any image drag.
void TDotManager::FinishDrag(bool Cancel) {
  FDragComponent = nullptr;
  FMarks->SetGuides({});
  EndImageDrag();
  if (!FDragging) return;
  // Called from inside the watch's own filter: it goes when the event is done.
  if (FWatch) {
    FWatch->Disarm();
    // release() gives up ownership before deleteLater, leaving FWatch null for the next
    // StartWatch.
    FWatch.release()->deleteLater();
  }
  if (FDragDot) {
    FDragDot->SetTransparent(false);
    // The grab is released only if this dot still holds it.
    if (QWidget::mouseGrabber() == FDragDot) FDragDot->releaseMouse();
    FDragDot = nullptr;
  }
  FDragging = false;
  FGrabOffset = {};
  const bool Started = std::exchange(FDragStarted, false);
  // OnResizeEnd fires for every handle drag that began, even one that changed nothing; the end or
  // cancel event needs a step that changed something.
  if (std::exchange(FResizing, false) && OnResizeEnd) OnResizeEnd(this);
  if (Started) {
    if (Cancel && OnDragCancel)
      OnDragCancel(this);
    else if (!Cancel && OnDragEnd)
      OnDragEnd(this);
  }
  // An empty selection shows neither handles nor marks.
  if (FSelection->size() == 1)
    ShowDots(true);
  else if (FSelection->size() > 1)
    ShowExtraDots(true);
}

void TDotManager::BeginMove(lcl::TComponent* C, bool LeftButton) {
  // A drag whose release never came ends before another begins.
  EndDrag();
  FDragComponent = nullptr;
  // A non-left press or an empty selection leaves FDragging false, so MoveTo returns at once.
  if (!FSelection || FSelection->empty() || !LeftButton) return;
  FDragComponent = C;
  const lcl::TPoint Cursor = lcl::Mouse().CursorPos();
  if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
    // For a control the offset is the grab point in its own client coordinates. For a marker it is
    // marker minus cursor in form coordinates: marker (100,50), cursor (110,58) gives (-10,-8).
    FGrabOffset = Ctl->ScreenToClient(Cursor);
  } else {
    const lcl::TPoint M = MarkerPosition(C), P = FForm->ScreenToClient(Cursor);
    FGrabOffset = {Sat(int64_t(M.X) - P.X), Sat(int64_t(M.Y) - P.Y)};
  }
  // The handles or marks hide for the drag; FinishDrag shows them again.
  if (FSelection->size() == 1)
    ShowDots(false);
  else
    ShowExtraDots(false);
  FDragging = true;
  FDragStarted = false;
  StartWatch();
}

void TDotManager::MoveTo(bool Snap) {
  // A handle drag has FResizing set, so move steps are ignored during it.
  if (!FDragging || !FDragComponent || FResizing) return;
  const lcl::TPoint Cursor = lcl::Mouse().CursorPos();
  int64_t Dx = 0, Dy = 0;
  lcl::TComponent* C = FDragComponent;
  if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
    // The selected form stays where the program shows it; a control that
    // fills its parent has nowhere to go.
    if (IsRoot(Ctl) || Ctl->Align() == lcl::TAlign::alClient) return;
    const lcl::TPoint P = Ctl->ScreenToClient(Cursor);
    // The client point shifts as the control moves, so this is the step since the last one:
    // grabbed at (5,5), cursor 3 px right gives P (8,5) and Dx 3, and after the move the same
    // cursor maps to (5,5) again.
    Dx = int64_t(P.X) - FGrabOffset.X;
    Dy = int64_t(P.Y) - FGrabOffset.Y;
  } else {
    const lcl::TPoint P = FForm->ScreenToClient(Cursor), M = MarkerPosition(C);
    // With the marker example, cursor at (120,58) gives 120 - 10 - 100 = 10.
    Dx = int64_t(P.X) + FGrabOffset.X - M.X;
    Dy = int64_t(P.Y) + FGrabOffset.Y - M.Y;
  }
  // Without snapping a zero step does nothing; with it, snapping may still pull a still box onto a
  // guide.
  if (!Snap && Dx == 0 && Dy == 0) return;
  // A control moves once: with its selected ancestor when it has one.
  auto HasSelectedAncestor = [this](const lcl::TControl* Ctl) {
    for (const lcl::TControl* P = Ctl->Parent(); P; P = P->Parent())
      if (std::find(FSelection->begin(), FSelection->end(), P) != FSelection->end()) return true;
    return false;
  };
  std::vector<lcl::TPersistent*> Items = *FSelection;
  // The grabbed component goes in front when it is not selected, so it moves even outside the
  // selection.
  if (std::find(Items.begin(), Items.end(), C) == Items.end()) Items.insert(Items.begin(), C);
  std::vector<lcl::TControl*> Moving;
  // Moving leaves out the root, client-aligned controls and controls with a selected ancestor,
  // which ride along with that ancestor.
  for (lcl::TPersistent* Item : Items)
    if (auto* Ctl = dynamic_cast<lcl::TControl*>(Item))
      if (!IsRoot(Ctl) && Ctl->Align() != lcl::TAlign::alClient && !HasSelectedAncestor(Ctl))
        Moving.push_back(Ctl);
  if (Snap) {
    // Ref is null for a grabbed marker; SnapMove then clears the guides and leaves the step as it
    // is.
    SnapMove(dynamic_cast<lcl::TControl*>(C), Moving, Dx, Dy);
    // A snap that cancels the step to zero changes nothing, so no drag begins.
    if (Dx == 0 && Dy == 0) return;
  } else {
    FMarks->SetGuides({});
  }
  if (!FDragStarted) {
    FDragStarted = true;
    if (OnDragBegin) OnDragBegin(this);
    // Whether the drag uses pictures is decided once, by the number of moving controls at the
    // first real step.
    if (Moving.size() > LargeDrag) BeginImageDrag(Moving);
  }
  bool MarkersMoved = false;
  {
    lcl::TLayoutEngine::TBatch Batch;
    for (lcl::TControl* Ctl : Moving)
      Ctl->SetBounds(Sat(Ctl->Left() + Dx), Sat(Ctl->Top() + Dy), Ctl->Width(), Ctl->Height());
    for (lcl::TPersistent* Item : Items) {
      if (IsRoot(Item)) continue;
      // Controls were moved above; only non-visual components' markers move here, by the same
      // step.
      if (dynamic_cast<lcl::TControl*>(Item)) {
        continue;
      } else if (auto* Comp = dynamic_cast<lcl::TComponent*>(Item)) {
        const lcl::TPoint M = MarkerPosition(Comp);
        SetMarkerPosition(Comp, {Sat(M.X + Dx), Sat(M.Y + Dy)});
        MarkersMoved = true;
      }
    }
  }
  if (FImageDrag) UpdateImageDrag();
  if (MarkersMoved && OnMarkersMoved) OnMarkersMoved(this);
}

void TDotManager::SnapMove(lcl::TControl* Ref, const std::vector<lcl::TControl*>& Moving,
                           int64_t& Dx, int64_t& Dy) {
  // A grabbed control without a parent, or no moving control, means no snapping.
  lcl::TWinControl* Parent = Ref ? Ref->Parent() : nullptr;
  if (!Parent || Moving.empty()) {
    FMarks->SetGuides({});
    return;
  }
  // The box of the moving controls that share the grabbed one's parent
  // snaps as one; the rest of the selection follows it.
  std::vector<const lcl::TControl*> Sorted(Moving.begin(), Moving.end());
  std::sort(Sorted.begin(), Sorted.end());
  int64_t L = INT64_MAX, T = INT64_MAX, R = INT64_MIN, B = INT64_MIN;
  for (lcl::TControl* Ctl : Moving) {
    if (Ctl->Parent() != Parent) continue;
    L = std::min<int64_t>(L, Ctl->Left());
    T = std::min<int64_t>(T, Ctl->Top());
    R = std::max<int64_t>(R, int64_t(Ctl->Left()) + Ctl->Width());
    B = std::max<int64_t>(B, int64_t(Ctl->Top()) + Ctl->Height());
  }
  // L stays INT64_MAX when no moving control shares Ref's parent; there is no box to snap.
  if (L == INT64_MAX) {
    FMarks->SetGuides({});
    return;
  }
  std::vector<lcl::TRect> Others;
  Others.reserve(size_t(Parent->ControlCount()));
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    const lcl::TControl* Sib = Parent->Controls(I);
    if (!std::binary_search(Sorted.begin(), Sorted.end(), Sib)) Others.push_back(Sib->BoundsRect());
  }
  // The box at its proposed place in the parent's client coordinates: left 10 and Dx 4 give 14,
  // and if SnapRect returns Dx 2 the step becomes 6.
  const lcl::TRect Box{Sat(L + Dx), Sat(T + Dy), Sat(R + Dx), Sat(B + Dy)};
  const lcl::TRect Client{0, 0, Parent->ClientWidth(), Parent->ClientHeight()};
  const TSnapResult S = SnapRect(Box, Others, Client, TSnapLines::All());
  Dx += S.Dx;
  Dy += S.Dy;
  ShowGuides(S.Guides, Parent);
}

void TDotManager::ShowGuides(const std::vector<TSnapGuide>& Guides,
                             const lcl::TWinControl* Parent) {
  std::vector<QLine> Lines;
  if (Parent && !Guides.empty()) {
    // Guide positions are in the parent's client coordinates; adding the parent's client origin
    // minus the surface's origin puts them on the surface, clamped by OnSurface.
    const lcl::TPoint O = Parent->ClientOrigin(), S = SurfaceOrigin();
    const int64_t Ox = int64_t(O.X) - S.X, Oy = int64_t(O.Y) - S.Y;
    for (const TSnapGuide& G : Guides) {
      if (G.Vertical)
        Lines.emplace_back(OnSurface(Ox + G.Pos), OnSurface(Oy + G.From), OnSurface(Ox + G.Pos),
                           OnSurface(Oy + G.To));
      else
        Lines.emplace_back(OnSurface(Ox + G.From), OnSurface(Oy + G.Pos), OnSurface(Ox + G.To),
                           OnSurface(Oy + G.Pos));
    }
  }
  FMarks->SetGuides(std::move(Lines));
}

void TDotManager::BeginImageDrag(const std::vector<lcl::TControl*>& Moving) {
  QWidget* FormW = lcl::qt::WidgetOf(FForm);
  // Without a form widget no image drag starts; FImageDrag stays null and the widgets move step by
  // step.
  if (!FormW || !FDotParent) return;
  FImageDrag = std::make_unique<TImageDrag>();
  FMarks->DragImage = FormW->grab();
  FMarks->DragParts.clear();
  for (lcl::TControl* Ctl : Moving) {
    QWidget* W = lcl::qt::WidgetOf(Ctl);
    // Invisible or widgetless controls are left out, so Controls and DragParts stay parallel and
    // may be shorter than Moving.
    if (!W || !W->isVisible()) continue;
    // The part's source is the widget's place in the form picture, clipped to the form.
    const QRect Source = QRect(W->mapTo(FormW, QPoint(0, 0)), W->size()) & FormW->rect();
    FImageDrag->Controls.push_back(Ctl);
    FMarks->DragParts.push_back({Source, QPoint()});
  }
  // Not hidden: the widget pressed keeps the mouse only while it is shown.
  for (lcl::TControl* Ctl : FImageDrag->Controls) lcl::qt::SetPaintSuppressed(Ctl, true);
  // Places every part at its starting position before the first repaint.
  UpdateImageDrag();
}

void TDotManager::UpdateImageDrag() {
  // The old bounds are kept so the repaint covers both where the parts were and where they go.
  const QRect Before = FMarks->DragPartsBounds();
  for (size_t I = 0; I < FImageDrag->Controls.size(); ++I) {
    // Where the control's widget will stand: its parent's widget did not move.
    const lcl::TRect R = ComponentRect(FImageDrag->Controls[I]);
    const QRect& Source = FMarks->DragParts[I].first;
    // Parts clipped at the form's edge keep their offset inside the control.
    QWidget* W = lcl::qt::WidgetOf(FImageDrag->Controls[I]);
    // Zero unless the source was clipped at the form's left or top: a widget at form x -5 with its
    // source starting at 0 gives Clip.x 5.
    const QPoint Clip =
        W ? Source.topLeft() - (W->mapTo(lcl::qt::WidgetOf(FForm), QPoint(0, 0))) : QPoint();
    FMarks->DragParts[I].second = QPoint(OnSurface(R.Left), OnSurface(R.Top)) + Clip;
  }
  FMarks->update(Before | FMarks->DragPartsBounds());
}

void TDotManager::EndImageDrag() {
  if (!FImageDrag) return;
  const QRect Before = FMarks->DragPartsBounds();
  // The controls are taken out first because reset destroys the TImageDrag that held them.
  std::vector<lcl::TControl*> Moved = std::move(FImageDrag->Controls);
  FImageDrag.reset();  // the widgets take their controls' places
  for (lcl::TControl* Ctl : Moved) lcl::qt::SetPaintSuppressed(Ctl, false);
  FMarks->DragImage = QPixmap();
  FMarks->DragParts.clear();
  // Repaints the area the pictures covered; the widgets draw themselves again there.
  FMarks->update(Before);
}

void TDotManager::EndMove() {
  FinishDrag(false);
}

// { the handle drag }

void TDotManager::DotMouseDown(TDot* Dot, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  // A previous drag ends first, so the press starts a clean handle drag.
  EndDrag();
  FDragging = true;
  FDragStarted = false;
  // The press point in the dot; DotMouseMove measures the pointer from it.
  FGrabOffset = {X, Y};
  // The others hide; the pressed one stays on screen, drawn empty, and keeps
  // the mouse until the release: a hidden widget loses the pointer the
  // display gave it, and the release would go elsewhere.
  for (TDot* D : FDots)
    if (D != Dot) D->hide();
  FDragDot = Dot;
  Dot->SetTransparent(true);
  Dot->grabMouse();
  FResizing = true;
  StartWatch();
  // OnResizeBegin fires at every left press, unlike OnDragBegin, which waits for a real change.
  if (OnResizeBegin) OnResizeBegin(this);
}

void TDotManager::DotMouseMove(TDot* Dot, int X, int Y, bool Snap) {
  // Only a single selection resizes, and only from the dot that was pressed.
  if (!FSelection || FSelection->size() > 1 || FSelection->empty() || !FDragging || !FResizing ||
      Dot != FDragDot)
    return;
  auto* Ctl = dynamic_cast<lcl::TControl*>(FSelection->front());
  // A selected non-visual component has no handles to resize by.
  if (!Ctl) return;
  const TEdges E = DotEdges[Dot->Index()];
  // Handle 4 drags only the right edge: pressed at X 3 and moved to X 13, Dx is 10 and R grows by
  // 10. Handle 0 drags left and top.
  const int64_t Dx = int64_t(X) - FGrabOffset.X, Dy = int64_t(Y) - FGrabOffset.Y;
  int64_t L = Ctl->Left(), T = Ctl->Top();
  int64_t R = L + Ctl->Width(), B = T + Ctl->Height();
  if (E.L) L += Dx;
  if (E.T) T += Dy;
  if (E.R) R += Dx;
  if (E.B) B += Dy;
  const lcl::TWinControl* Parent = Ctl->Parent();
  // The root is not snapped against its siblings.
  if (Snap && Parent && !IsRoot(Ctl)) {
    // Only the edges the handle drags snap; the others stay put.
    TSnapLines Lines;
    Lines.Left = E.L;
    Lines.Top = E.T;
    Lines.Right = E.R;
    Lines.Bottom = E.B;
    std::vector<lcl::TRect> Others;
    Others.reserve(size_t(Parent->ControlCount()));
    for (int I = 0; I < Parent->ControlCount(); ++I)
      if (Parent->Controls(I) != Ctl) Others.push_back(Parent->Controls(I)->BoundsRect());
    const TSnapResult S = SnapRect({Sat(L), Sat(T), Sat(R), Sat(B)}, Others,
                                   {0, 0, Parent->ClientWidth(), Parent->ClientHeight()}, Lines);
    // The one snap shift goes to whichever horizontal edge the handle drags, and likewise
    // vertically.
    if (E.L) L += S.Dx;
    if (E.R) R += S.Dx;
    if (E.T) T += S.Dy;
    if (E.B) B += S.Dy;
    ShowGuides(S.Guides, Parent);
  } else {
    FMarks->SetGuides({});
  }
  const int64_t W = R - L, H = B - T;
  // A step that would make a side shorter than DotSize is dropped: width 10 with the left edge
  // dragged 5 right gives 5, so nothing changes.
  if (W < DotSize || H < DotSize) return;
  // A step that leaves the bounds as they are does not begin the drag.
  if (W == Ctl->Width() && H == Ctl->Height() && L == Ctl->Left() && T == Ctl->Top()) return;
  if (!FDragStarted) {
    FDragStarted = true;
    if (OnDragBegin) OnDragBegin(this);
  }
  // The form stays at FormOffset and the root keeps its position, so dragging their left or top
  // handle changes only the size, shrinking or growing from the right or bottom.
  if (Ctl == FForm)
    Ctl->SetBounds(FormOffset, FormOffset, Sat(W), Sat(H));
  else if (IsRoot(Ctl))
    Ctl->SetBounds(Ctl->Left(), Ctl->Top(), Sat(W), Sat(H));
  else
    Ctl->SetBounds(Sat(L), Sat(T), Sat(W), Sat(H));
  // Repositions the handles after each applied step.
  UpdateDots();
}

void TDotManager::DotMouseUp(TDot* Dot, Qt::MouseButton Button) {
  // Releases of other buttons, or from a dot other than the pressed one, are ignored.
  if (Button != Qt::LeftButton || Dot != FDragDot) return;
  FinishDrag(false);
}
