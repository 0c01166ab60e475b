/*
 * Drives editing of one design form. Messages from controls in design state are turned into
 * selection, placing, dragging, nudging and key commands. Each edit is wrapped in a
 * TDesignerAction, which opens one undo step on the history the session keeps for the design root
 * and closes it with the current selection. The dot manager shares a pointer to the selection
 * vector, draws the handles and runs drags; its callbacks open an undo action when a drag starts
 * and end or revert it when the drag finishes. Changed stores the laid-out bounds, tells the
 * session and raises OnModified.
 */
#include "uDesigner.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "designer/core/uDesignMarkers.h"
#include "designer/core/uDesignSession.h"
#include "designer/core/uDesignUndo.h"
#include "document/uDesignForm.h"
#include "ideintf/componenteditors.h"
#include "lcl/canvas.h"
#include "lcl/comctrls.h"
#include "lcl/layout.h"
#include "lcl/lcltype.h"
#include "lcl/qt/qtwidgetset.h"

namespace {

// Where the design form is pinned in its host, in pixels, on both axes.
constexpr int FormOffset = 8;
// Spacing in pixels of the dots PaintGrid draws.
constexpr int GridStep = 8;

bool Contains(const std::vector<lcl::TPersistent*>& List, const lcl::TPersistent* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

// Normalises two corners into a rectangle whatever the drag direction: (10, 20) and (4, 30) give
// left 4, top 20, right 10, bottom 30.
lcl::TRect Spanned(lcl::TPoint A, lcl::TPoint B) {
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

}  // namespace

// { TDesignerAction }

TDesignerAction::TDesignerAction(TFormIDesigner& Designer, const std::string& Caption,
                                 const std::string& MergeKey)
    : FDesigner(Designer), FUndo(Designer.UndoList()) {
  // The selection at the start goes into the step, and the destructor passes the selection at the
  // end, so replay can restore either one.
  FUndo->BeginAction(Caption, Designer.FSelection, MergeKey);
}

// Also runs during stack unwinding, so an exception in the action's scope still closes or cancels
// the step.
TDesignerAction::~TDesignerAction() {
  if (FCancelled)
    FUndo->CancelAction();
  else
    FUndo->EndAction(FDesigner.FSelection);
}

// { TFormIDesigner }

TFormIDesigner::TFormIDesigner(TDesignForm* Form, QWidget* DotParent, TDesignSession* Session)
    : FForm(Form), FDotParent(DotParent) {
  // Without a session the designer creates its own and owns it through FOwnSession; FSession then
  // points into that.
  if (!Session) {
    FOwnSession = std::make_unique<TDesignSession>();
    Session = FOwnSession.get();
  }
  FSession = Session;
  FPopupMenu = new QMenu(DotParent);
  FPopupMenu->setObjectName(QStringLiteral("DesignerPopupMenu"));
  // A paste chosen from the menu goes where the menu was opened; the choice
  // runs right after the menu hides.
  QObject::connect(FPopupMenu, &QMenu::aboutToHide, FPopupMenu, [this] {
    // The serial is captured at hide time. If another pop-up has bumped FPopupSerial before the
    // queued call runs, the call leaves FPopupShown alone.
    const int Serial = FPopupSerial;
    QMetaObject::invokeMethod(
        FPopupMenu,
        [this, Serial] {
          if (Serial == FPopupSerial) FPopupShown = false;
        },
        Qt::QueuedConnection);
  });
  FLookupRoot = FForm;
  FForm->SetDesigner(this);
  FForm->SetDesignInstance(true);
  FForm->SetDesigning(true, true);
  FDotManager = std::make_unique<TDotManager>(DotParent, FForm, &FSelection);
  // Asked on demand, so the dot manager follows a frame root that appears after construction.
  FDotManager->DesignRoot = [this] { return static_cast<lcl::TControl*>(DesignRootControl()); };
  FDotManager->OnResizeBegin = [this](TDotManager*) {
    if (OnResizeBegin) OnResizeBegin(this);
  };
  FDotManager->OnResizeEnd = [this](TDotManager*) {
    if (OnResizeEnd) OnResizeEnd(this);
  };
  // One drag, one undo step: everything selected may move with it.
  FDotManager->OnDragBegin = [this](TDotManager* M) {
    // Every selected component is registered before anything moves, so the step can restore all of
    // them, including ones that end up unmoved.
    UndoList()->BeginAction(M->Resizing() ? "Size" : "Move", FSelection);
    for (lcl::TPersistent* Item : FSelection)
      if (auto* C = dynamic_cast<lcl::TComponent*>(Item)) UndoList()->WillChange(C);
  };
  FDotManager->OnDragEnd = [this](TDotManager*) {
    // The step is closed with the selection as it is after the drag, then the change is announced.
    UndoList()->EndAction(FSelection);
    Changed();
  };
  // Escape during a drag: everything goes back, and no step is left.
  FDotManager->OnDragCancel = [this](TDotManager*) {
    // Undoes whatever the drag already did and drops the step, so nothing reaches the history.
    UndoList()->RevertAction();
    InvalidateMarkers();
  };
  FDotManager->OnMarkersMoved = [this](TDotManager*) { InvalidateMarkers(); };
  FDotManager->Marks()->OnPaintBelow = [this](QPainter& P, const QRect& Dirty) {
    PaintMarkers(P, Dirty);
  };
}

TFormIDesigner::~TFormIDesigner() {
  // The selection is cleared before the dot manager is destroyed because the manager holds a
  // pointer to it. The form is then taken out of design state, and its designer is cleared only if
  // it is still this one.
  delete FPopupMenu;
  FSelection.clear();
  FDotManager.reset();
  FForm->SetDesignInstance(false);
  FForm->SetDesigning(false, true);
  if (FForm->Designer() == this) FForm->SetDesigner(nullptr);
}

lcl::TComponent* TFormIDesigner::DesignRoot() const {
  // A frame document's frame takes the root's place; otherwise the form is the root.
  if (lcl::TFrame* F = FForm->FrameRoot()) return F;
  return FForm;
}

lcl::TWinControl* TFormIDesigner::DesignRootControl() const {
  if (lcl::TFrame* F = FForm->FrameRoot()) return F;
  return FForm;
}

TDesignUndo* TFormIDesigner::UndoList() {
  // A frame document gets its root after the designer: the history starts
  // with the root it is about.
  return &FSession->History(DesignRoot());
}

bool TFormIDesigner::IsModified() const {
  return FSession->Modified();
}

void TFormIDesigner::Modified() {
  Changed();
}

void TFormIDesigner::Changed() {
  // Edited: the laid-out bounds are what the design now holds.
  if (FForm && IsModified()) lcl::TLayoutEngine::StoreLaidOutBounds(FForm);
  // The session records the change before listeners hear of it.
  FSession->Changed();
  if (OnModified) OnModified(this);
}

lcl::TPoint TFormIDesigner::FormPoint() const {
  return FForm->ScreenToClient(lcl::Mouse().CursorPos());
}

// { messages }

bool TFormIDesigner::IsDesignMsg(lcl::TControl* Sender, lcl::TLMessage& Message) {
  using namespace lcl;
  // Messages without a sender are not handled here.
  if (!Sender) return false;
  switch (Message.Msg) {
    case LM_CONTEXTMENU:
    // The context menu and system commands are swallowed with result 1; the designer opens its own
    // menu on a right-button release.
    case LM_SYSCOMMAND: Message.Result = 1; return true;
    // The design form stays at (8, 8) in its host, whatever moves it.
    case LM_WINDOWPOSCHANGED:
      // While PinSuspended is above zero the form may move; otherwise every move is rewritten to
      // (8, 8).
      if (Sender == FForm && PinSuspended == 0)
        if (TWindowPos* Pos = TLMWindowPosChanged(Message).WindowPos()) {
          Pos->X = FormOffset;
          Pos->Y = FormOffset;
        }
      return false;
    case LM_MOVE:
      if (Sender == FForm && PinSuspended == 0) TLMMove(Message).SetPos(FormOffset, FormOffset);
      return false;
    // The control has painted itself already; a form adds the grid from its
    // own paint, and the markers live on the surface above everything.
    case LM_PAINT: return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: return true;
    default: break;
  }
  // Every key message is consumed, but only key-down acts.
  if (IsKeyMsg(Message.Msg)) {
    if (Message.Msg == LM_KEYDOWN) {
      TLMKey K(Message);
      KeyDown(K.CharCode(), KeyDataToShiftState(K.KeyData()));
    }
    return true;
  }
  if (Message.Msg >= LM_MOUSEFIRST && Message.Msg <= LM_MOUSELAST) {
    // Positions come from the pointer, whichever control was hit.
    const TShiftState Shift = KeysToShiftState(TLMMouse(Message).Keys());
    // The position comes from the cursor in form client coordinates, not from the message, so a
    // hit on a nested control gives the same point as one on the form.
    const TPoint P = FormPoint();
    switch (Message.Msg) {
      case LM_MOUSEMOVE: MouseMove(P, Shift); break;
      case LM_LBUTTONDOWN: MouseDown(true, Shift, P); break;
      case LM_RBUTTONDOWN: MouseDown(false, Shift, P); break;
      case LM_LBUTTONUP: MouseUp(true, Shift, P); break;
      case LM_RBUTTONUP: MouseUp(false, Shift, P); break;
      case LM_LBUTTONDBLCLK: DblClick(); break;
      default: break;
    }
    return true;
  }
  // The second mouse range is consumed without any action.
  return Message.Msg >= LM_MOUSEFIRST2 && Message.Msg <= LM_MOUSELAST2;
}

// The grid is limited to the clip rectangle, clamped to non-negative coordinates and to the form's
// shown extent.
void TFormIDesigner::PaintGrid() {
  lcl::TCanvas* C = FForm ? FForm->Canvas() : nullptr;
  if (!C) return;
  lcl::TRect R = C->ClipRect();
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  R.Right = std::min(R.Right, lcl::TLayoutEngine::ShownExtent(FForm->Width()));
  R.Bottom = std::min(R.Bottom, lcl::TLayoutEngine::ShownExtent(FForm->Height()));
  C->DotGrid(R, GridStep, lcl::clBlack);
}

// { selection }

void TFormIDesigner::FireSelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged(this, FSelection);
}

// Null selects nothing and hides the handles. Either way the extra dots of a multi-selection are
// removed first.
void TFormIDesigner::SelectOnlyThisComponent(lcl::TComponent* AComponent) {
  FSelection.clear();
  FDotManager->ClearExtraDots();
  if (AComponent) FSelection.push_back(AComponent);
  FDotManager->ShowDots(AComponent != nullptr);
  FireSelectionChanged();
}

// Nulls and duplicates are dropped, keeping the first occurrence. One item gets grab handles,
// several get extra dots, and none shows nothing.
void TFormIDesigner::SetSelection(const std::vector<lcl::TPersistent*>& Items) {
  FSelection.clear();
  for (lcl::TPersistent* P : Items)
    if (P && !Contains(FSelection, P)) FSelection.push_back(P);
  FDotManager->ClearExtraDots();
  if (FSelection.size() == 1) {
    FDotManager->ShowDots(true);
  } else {
    FDotManager->ShowDots(false);
    if (FSelection.size() > 1) FDotManager->ShowExtraDots(true);
  }
  FireSelectionChanged();
}

void TFormIDesigner::ClearSelection() {
  SelectOnlyThisComponent(nullptr);
}

// Collects every component the root owns except non-controls that have a parent. If none is left,
// the root itself is selected.
void TFormIDesigner::SelectAll() {
  std::vector<lcl::TPersistent*> All;
  lcl::TComponent* Root = DesignRoot();
  for (lcl::TComponent* C : Root->ComponentList()) {
    // Items of a menu or an action list are reached through their editors.
    if (!dynamic_cast<lcl::TControl*>(C) && C->HasParent()) continue;
    All.push_back(C);
  }
  if (All.empty()) return SelectOnlyThisComponent(Root);
  SetSelection(All);
}

// Only the first selected item counts. Nothing happens if it is not a control or is the root
// itself. A parent that is the form maps to DesignRoot, the frame in a frame document.
void TFormIDesigner::SelectParent() {
  if (FSelection.empty()) return;
  auto* C = dynamic_cast<lcl::TControl*>(FSelection.front());
  if (!C || C == DesignRootControl() || C == FForm) return;
  lcl::TWinControl* P = C->Parent();
  SelectOnlyThisComponent(P && P != FForm ? P : DesignRoot());
}

lcl::TComponent* TFormIDesigner::ComponentAtPos(lcl::TPoint P) const {
  // A hit on the form is reported as DesignRoot, so a frame document selects its frame.
  lcl::TComponent* C = ::ComponentAtPos(DesignRoot(), FForm, P, ShowNonVisualComponents);
  return C == FForm ? DesignRoot() : C;
}

bool TFormIDesigner::SelectComponentsInRect(lcl::TRect R) {
  ::SelectComponentsInRect(DesignRoot(), FForm, R, FSelection);
  // The root and the form are never part of a rectangle selection.
  std::erase(FSelection, static_cast<lcl::TPersistent*>(DesignRoot()));
  std::erase(FSelection, static_cast<lcl::TPersistent*>(FForm));
  if (!FSelection.empty()) {
    FDotManager->UpdateDots();
    if (FSelection.size() == 1) FDotManager->ShowDots(true);
  }
  return !FSelection.empty();
}

std::string TFormIDesigner::CreateUniqueComponentName(std::string_view ClassName) const {
  return ::CreateUniqueComponentName(DesignRoot(), ClassName);
}

std::string TFormIDesigner::UniqueName(const std::string& BaseName) {
  return CreateUniqueComponentName(BaseName);
}

// { placing }

lcl::TComponent* TFormIDesigner::AddComponent(const lcl::TClassInfo* Class, lcl::TComponent* Parent,
                                              int32_t L, int32_t T, int32_t W, int32_t H) {
  // Null Class or Parent returns null without opening a step.
  if (!Class || !Parent) return nullptr;
  lcl::TComponent* Root = DesignRoot();
  lcl::TComponent* C = nullptr;
  {
    // The action lives only in this block, so its step is closed before Modified and the new
    // selection run.
    TDesignerAction Action(*this, "Add " + std::string(Class->Name));
    try {
      C = Class->CreateComponent(Root);
      C->SetName(CreateUniqueComponentName(Class->Name));
      // A marker position is set for every component, visual or not.
      SetMarkerPosition(C, {L, T});
      if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
        auto* Host = dynamic_cast<lcl::TWinControl*>(Parent);
        // A parent that cannot host controls, or is not windowed, hands the control to the design
        // root.
        if (!Host || !Host->HasStyle(lcl::csAcceptsControls)) Host = DesignRootControl();
        lcl::TPoint At{L, T};
        // Form client coordinates are converted into the host's through screen coordinates.
        if (Host != FForm) At = Host->ScreenToClient(FForm->ClientToScreen(At));
        Ctl->SetParent(Host);
        // A non-positive width or height keeps the class's own size; zero comes from a click
        // without a drag.
        Ctl->SetBounds(At.X, At.Y, W > 0 ? W : Ctl->Width(), H > 0 ? H : Ctl->Height());
      } else {
        InvalidateMarkers();
      }
      // Registered as created only once it is fully set up, so the step's stream holds the
      // finished component.
      Action.Undo().Created(C);
    } catch (...) {
      // A component that could not be made whole is not left behind.
      Action.Cancel();
      // Cancel is set before Free, so the action's destructor records nothing for this component.
      if (C) C->Free();
      throw;
    }
  }
  Modified();
  SelectOnlyThisComponent(C);
  return C;
}

// { mouse and keys }

void TFormIDesigner::MouseDown(bool Left, lcl::TShiftState Shift, lcl::TPoint P) {
  // Recorded even while placing, because MouseUp spans the new component from this point.
  FDownPos = P;
  if (PlacingClass && PlacingClass()) return;
  lcl::TComponent* C = ComponentAtPos(P);
  // Shift toggles the component in the selection; the root and the form cannot be toggled.
  // Dropping to one item calls SelectOnlyThisComponent to show its handles.
  if (Shift & lcl::ShiftBit(lcl::ssShift)) {
    if (C == DesignRoot() || C == FForm) return;
    FDotManager->ShowDots(false);
    if (!Contains(FSelection, C)) {
      FSelection.push_back(C);
    } else {
      std::erase(FSelection, static_cast<lcl::TPersistent*>(C));
      FDotManager->RemoveExtraDots();
    }
    FireSelectionChanged();
    if (FSelection.size() == 1)
      SelectOnlyThisComponent(static_cast<lcl::TComponent*>(FSelection.front()));
    else if (FSelection.size() > 1)
      FDotManager->ShowExtraDots(true);
    return;
  }
  if (Shift & lcl::ShiftBit(lcl::ssCtrl)) {
    FDotManager->ShowDots(false);
    FDotManager->ClearExtraDots();
    // Ctrl starts a rectangle selection; the handles are hidden until it ends.
    FRectSelecting = true;
    return;
  }
  if (Left && ShowPageOfTab(C)) return;
  // A press on an item of a multi-selection keeps the whole selection, so the group moves
  // together.
  if (FSelection.size() <= 1 || !Contains(FSelection, C)) SelectOnlyThisComponent(C);
  FDotManager->BeginMove(C, Left);
}

bool TFormIDesigner::ShowPageOfTab(lcl::TComponent* C) {
  // As the program's tabs do: a press on a tab shows its page, here also
  // selected.
  for (auto* Ctl = dynamic_cast<lcl::TControl*>(C); Ctl; Ctl = Ctl->Parent()) {
    auto* Tabs = dynamic_cast<lcl::TCustomTabControl*>(Ctl);
    auto* Page =
        Tabs && Tabs->Handle()
            ? dynamic_cast<lcl::TCustomPage*>(Tabs->Handle()->TabChildAt(lcl::Mouse().CursorPos()))
            : nullptr;
    if (!Page) continue;
    if (Page != Tabs->ActivePage()) {
      // A page change is itself an undo step recorded through the editor interface; pressing the
      // tab of the page already shown only selects it.
      TEditorUndoStep Step(this, "Show Page");
      EditorWillChange(Tabs);
      Tabs->SetActivePage(Page);
    }
    SelectOnlyThisComponent(Page);
    return true;
  }
  return false;
}

void TFormIDesigner::MouseMove(lcl::TPoint P, lcl::TShiftState Shift) {
  FLastPos = P;
  if (PlacingClass && PlacingClass()) return;
  if (FRectSelecting && FDotParent) {
    // The rectangle being spanned, so the user sees what a release takes.
    const lcl::TRect R = Spanned(FDownPos, P);
    const lcl::TPoint S = FForm->ClientToScreen({R.Left, R.Top});
    const QPoint At = FDotParent->mapFromGlobal(QPoint(S.X, S.Y));
    // One is added to each extent so the band includes both corner pixels.
    FDotManager->Marks()->SetBand(
        QRect(At.x(), At.y(), R.Right - R.Left + 1, R.Bottom - R.Top + 1));
    // What a release would select shows as it is spanned.
    std::vector<lcl::TPersistent*> Preview = FSelection;
    ::SelectComponentsInRect(DesignRoot(), FForm, R, Preview);
    std::erase(Preview, static_cast<lcl::TPersistent*>(DesignRoot()));
    std::erase(Preview, static_cast<lcl::TPersistent*>(FForm));
    FDotManager->PreviewMarks(Preview);
    return;
  }
  // Snapping to guides follows the global setting unless Alt is held.
  FDotManager->MoveTo(TDotManager::SnapToGuides && !(Shift & lcl::ShiftBit(lcl::ssAlt)));
}

void TFormIDesigner::MouseUp(bool Left, lcl::TShiftState Shift, lcl::TPoint P) {
  if (QWidget* W = lcl::qt::WidgetOf(FForm)) W->setFocus(Qt::MouseFocusReason);
  lcl::TComponent* C = ComponentAtPos(P);
  // The new component spans from the press to the release point. OnPlacingEnded runs before
  // adding, so the palette returns to the pointer even when creation fails, and the failure goes
  // to OnError.
  if (const lcl::TClassInfo* Class = PlacingClass ? PlacingClass() : nullptr) {
    const lcl::TRect R = Spanned(FDownPos, P);
    if (OnPlacingEnded) OnPlacingEnded();
    try {
      AddComponent(Class, C, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    } catch (const std::exception& E) {
      if (OnError) OnError(E.what());
    }
    return;
  }
  if (FRectSelecting) {
    FRectSelecting = false;
    FDotManager->Marks()->SetBand(QRect());
    // Selection listeners hear of it only when something was selected.
    if (SelectComponentsInRect(Spanned(FDownPos, P))) FireSelectionChanged();
    return;
  }
  // A Shift release after the Shift press has toggled the selection does nothing more.
  if ((Shift & lcl::ShiftBit(lcl::ssShift)) && !FSelection.empty()) return;
  FDotManager->EndMove();
  // A right-button release over a selection opens the menu at the cursor's screen position.
  if (!FSelection.empty() && !Left) PopupContextMenu(lcl::Mouse().CursorPos());
}

void TFormIDesigner::DblClick() {
  if (FSelection.empty()) return;
  auto* C = dynamic_cast<lcl::TComponent*>(FSelection.front());
  if (!C) return;
  // An editor with a double-click edit wins; otherwise the main window's default action runs.
  std::unique_ptr<TComponentEditor> E = GetComponentEditor(C, this);
  if (E && E->HasDoubleClickEdit())
    E->Edit();
  else if (OnDefaultAction)
    OnDefaultAction(C);
}

void TFormIDesigner::KeyDown(uint16_t Key, lcl::TShiftState Shift) {
  using namespace lcl;
  const bool Ctrl = Shift & ShiftBit(ssCtrl);
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return Nudge(Key, Shift);
    case VK_ESCAPE: return SelectParent();
    case VK_DELETE:
      if (CanDelete()) DeleteSelection();
      return;
    case 'A':
      if (Ctrl) SelectAll();
      return;
    default: return;
  }
}

// Ctrl moves the selection by one pixel, Shift resizes it by one, and neither does nothing.
// Nothing happens when the first item is a form or the design root.
void TFormIDesigner::Nudge(uint16_t Key, lcl::TShiftState Shift) {
  using namespace lcl;
  if (FSelection.empty()) return;
  auto* First = dynamic_cast<TControl*>(FSelection.front());
  if (First && (dynamic_cast<TCustomForm*>(First) || First == DesignRootControl())) return;
  const bool Ctrl = Shift & ShiftBit(ssCtrl), ShiftHeld = Shift & ShiftBit(ssShift);
  if (!Ctrl && !ShiftHeld) return;
  int Dx = 0, Dy = 0;
  switch (Key) {
    case VK_LEFT: Dx = -1; break;
    case VK_UP: Dy = -1; break;
    case VK_RIGHT: Dx = 1; break;
    case VK_DOWN: Dy = 1; break;
    default: return;
  }
  {
    // A run of nudges is one step to undo.
    TDesignerAction Action(*this, Ctrl ? "Move" : "Size", Ctrl ? "nudge-move" : "nudge-size");
    lcl::TLayoutEngine::TBatch Batch;
    for (TPersistent* Item : FSelection) {
      auto* C = dynamic_cast<TComponent*>(Item);
      if (!C) continue;
      if (auto* Ctl = dynamic_cast<TControl*>(C)) {
        Action.Undo().WillChange(Ctl);
        if (Ctrl)
          Ctl->SetBounds(TRect::SatSum(Ctl->Left(), Dx), TRect::SatSum(Ctl->Top(), Dy),
                         Ctl->Width(), Ctl->Height());
        else
          Ctl->SetBounds(Ctl->Left(), Ctl->Top(), TRect::SatSum(Ctl->Width(), Dx),
                         TRect::SatSum(Ctl->Height(), Dy));
      } else if (Ctrl) {
        Action.Undo().WillChange(C);
        InvalidateMarkers();
        const TPoint M = MarkerPosition(C);
        SetMarkerPosition(C, {TRect::SatSum(M.X, Dx), TRect::SatSum(M.Y, Dy)});
        InvalidateMarkers();
      }
    }
  }
  // Runs after the action has closed its step.
  FDotManager->UpdateDots();
  Changed();
}

// { markers }

void TFormIDesigner::InvalidateMarkers() {
  if (!FDotParent) return;
  QRegion Now;
  // Each marker's area is widened 80 pixels on both sides and 24 below: a marker spanning x 100 to
  // 132 repaints from 20 to 212.
  for (lcl::TComponent* C : NonVisualComponents(DesignRoot())) {
    const lcl::TRect R = FDotManager->ComponentRect(C);
    // The name below the icon reaches wider than the marker.
    Now += QRect(R.Left - 80, R.Top, R.Right - R.Left + 160, R.Bottom - R.Top + 24);
  }
  // The old and new regions are repainted together, so markers that moved or disappeared are
  // cleared too.
  FDotManager->Marks()->update(Now + FMarkerRegion);
  FMarkerRegion = Now;
}
