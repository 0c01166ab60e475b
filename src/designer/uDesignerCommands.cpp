// The designer's commands: clipboard, delete, alignment, z-order, undo and
// redo, the context menu and the markers of non-visual components.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <map>
#include <memory>

#include "designer/core/uDesignClipboard.h"
#include "designer/core/uDesignMarkers.h"
#include "designer/core/uDesignSession.h"
#include "designer/core/uDesignUndo.h"
#include "document/uDesignForm.h"
#include "lcl/layout.h"
#include "lcl/picture.h"
#include "lcl/qt/qtcanvas.h"
#include "palette/gui/uResImagesIntf.h"
#include "uDesigner.h"

namespace {

// True when any selected item is the design root or the form. Copy, cut and delete are refused
// then. An empty selection gives false.
bool HoldsRoot(const std::vector<lcl::TPersistent*>& Selection, const lcl::TComponent* Root,
               const lcl::TComponent* Form) {
  for (const lcl::TPersistent* P : Selection)
    if (P == Root || P == Form) return true;
  return false;
}

// The palette's 24-pixel icon of a class as a graphic the canvas draws;
// made once per class.
const lcl::TGraphic* Icon24(std::string_view ClassName) {
  // The transparent comparator lets a string_view be looked up without building a std::string. A
  // class without an image stores a null pointer, so the failed lookup is not repeated and callers
  // get nullptr for it.
  static std::map<std::string, std::unique_ptr<lcl::TGraphic>, std::less<>> Cache;
  auto It = Cache.find(ClassName);
  if (It != Cache.end()) return It->second.get();
  // A component with no class name takes the image named "Default".
  const QString Name = ClassName.empty()
                           ? QStringLiteral("Default")
                           : QString::fromUtf8(ClassName.data(), int(ClassName.size()));
  std::unique_ptr<lcl::TGraphic> G;
  // A negative index means the image list of size 24 has no image of that name, and G stays null.
  const int Index = ResImages().GetImageIndex(Name, 24);
  if (Index >= 0) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    // The pixmap is encoded as PNG into the in-memory buffer, and those bytes become the graphic's
    // data.
    ResImages().GetImageList(24)->Pixmap(Index).save(&Buffer, "PNG");
    G = std::make_unique<lcl::TGraphic>();
    G->SetData(Png.toStdString());
  }
  return Cache.emplace(std::string(ClassName), std::move(G)).first->second.get();
}

}  // namespace

// { clipboard }

bool TFormIDesigner::CanCopy() const {
  return !FSelection.empty() && !HoldsRoot(FSelection, DesignRoot(), FForm);
}

bool TFormIDesigner::CanPaste() const {
  // Only a selection is needed; the clipboard text is checked when pasting.
  return !FSelection.empty();
}

bool TFormIDesigner::CanDelete() const {
  // Deleting follows the same rule as copying, so the root and the form can never be deleted.
  return CanCopy();
}

bool TFormIDesigner::CopySelection() {
  if (FSelection.empty()) return false;
  std::string Text;
  try {
    // A failure to serialise is reported as false and leaves the clipboard as it was.
    Text = SelectionToText(DesignRoot(), FSelection);
  } catch (const std::exception&) {
    return false;
  }
  // An empty result also leaves the clipboard untouched.
  if (Text.empty()) return false;
  QApplication::clipboard()->setText(QString::fromStdString(Text));
  return true;
}

bool TFormIDesigner::CutSelection() {
  // Nothing is deleted unless the copy succeeded, so a failed cut loses no components.
  if (!CopySelection()) return false;
  return DeleteSelection();
}

bool TFormIDesigner::PasteSelection(std::optional<lcl::TPoint> At) {
  const std::string Text = QApplication::clipboard()->text().toStdString();
  // Clipboard text under five characters is refused before any undo step is opened.
  if (Text.size() < 5) return false;
  lcl::TWinControl* Parent = ChoosePasteParent(DesignRootControl(), FSelection);
  std::optional<lcl::TPoint> Place;
  // At is in form client coordinates and goes through screen coordinates into the paste parent's
  // client coordinates. Without At, Place stays empty.
  if (At) Place = Parent->ScreenToClient(FForm->ClientToScreen(*At));
  TPasteResult Result;
  {
    // Everything up to the end of this block is one undo step named Paste.
    TDesignerAction Action(*this, "Paste");
    // The old selection is dropped before new components exist, so it never mixes old and pasted
    // items.
    FSelection.clear();
    {
      // Laid out once, when all of it is there.
      lcl::TLayoutEngine::TBatch Batch;
      // Every pasted component gets its name from UniqueName for its class, so names do not clash
      // with the design's.
      Result = PasteText(
          DesignRoot(), Parent, Text,
          [this](const std::string& ClassName) { return UniqueName(ClassName); }, Place);
    }
    // The outermost pasted components carry the rest with them.
    for (lcl::TComponent* C : Result.Components)
      if (std::find(Result.Components.begin(), Result.Components.end(), C->GetParentComponent()) ==
          Result.Components.end())
        Action.Undo().Created(C);
  }
  // Markers are rebuilt only when something landed. Modified runs even on error, because part of
  // the text may already be pasted and recorded for undo.
  if (!Result.Components.empty()) InvalidateMarkers();
  Modified();
  if (!Result.Error.empty()) {
    // On error the first pasted component, or the root if none, is selected. The call returns
    // false even though pasted components stay.
    SelectOnlyThisComponent(Result.Components.empty() ? DesignRoot() : Result.Components.front());
    if (OnError) OnError(Result.Error);
    return false;
  }
  // Every top-level pasted component is selected, so a paste can be moved
  // away from where it landed in one drag.
  std::vector<lcl::TPersistent*> Pasted;
  for (lcl::TComponent* C : Result.Components) {
    auto* Ctl = dynamic_cast<lcl::TControl*>(C);
    // A control counts as top-level when its parent is the paste parent, and a non-control when it
    // has no parent. For example, a pasted panel holding a button selects only the panel.
    if (Ctl ? Ctl->Parent() == Parent : !C->HasParent()) Pasted.push_back(C);
  }
  // When nothing qualifies, the selection falls back to the first pasted component or the root.
  if (Pasted.empty())
    SelectOnlyThisComponent(Result.Components.empty() ? DesignRoot() : Result.Components.front());
  else
    SetSelection(Pasted);
  // Success means at least one component was pasted.
  return !Result.Components.empty();
}

bool TFormIDesigner::DeleteSelection() {
  if (!CanDelete()) return false;
  bool Done;
  {
    TDesignerAction Action(*this, "Delete");
    // The selection is copied and then cleared, so FSelection never holds pointers to destroyed
    // components.
    std::vector<lcl::TPersistent*> Doomed = FSelection;
    FSelection.clear();
    // The marks and the handles go before their components do.
    FDotManager->ClearExtraDots();
    FDotManager->ShowDots(false);
    {
      lcl::TLayoutEngine::TBatch Batch;
      // Each component is reported to the undo step before it is destroyed, so the step can bring
      // it back.
      Done = DeleteComponents(DesignRoot(), Doomed,
                              [&Action](lcl::TComponent* C) { Action.Undo().WillDestroy(C); });
    }
    // A failed delete cancels the action instead of leaving an empty Delete step.
    if (!Done) Action.Cancel();
  }
  InvalidateMarkers();
  Modified();
  // The root is selected afterwards, whether or not the delete succeeded.
  SelectOnlyThisComponent(DesignRoot());
  return Done;
}

// { alignment and order }

bool TFormIDesigner::ChangeSelectionLayout(
    const std::function<bool(const std::function<void(lcl::TComponent*)>&)>& Fn) {
  // Fn receives a callback that it calls for each component before changing it. All changes form
  // one undo step named Align, also for arrange commands, and are laid out once in one batch.
  bool Done;
  {
    TDesignerAction Action(*this, "Align");
    lcl::TLayoutEngine::TBatch Batch;
    Done = Fn([&Action](lcl::TComponent* C) { Action.Undo().WillChange(C); });
  }
  // Handles follow the new bounds even when nothing changed. Changed runs only on success.
  FDotManager->UpdateDots();
  if (Done) Changed();
  return Done;
}

bool TFormIDesigner::AlignSelection(TAlignAction Which) {
  // Which and FSelection are captured by reference, which holds because the lambda runs before
  // this call returns.
  return ChangeSelectionLayout(
      [&](const auto& WillChange) { return ::AlignSelection(Which, FSelection, WillChange); });
}

bool TFormIDesigner::ArrangeSelection(TArrangeAction Which) {
  return ChangeSelectionLayout(
      [&](const auto& WillChange) { return ::ArrangeSelection(Which, FSelection, WillChange); });
}

bool TFormIDesigner::CanArrange(TArrangeAction Which) const {
  return ::CanArrangeSelection(Which, FSelection);
}

bool TFormIDesigner::BringToFront() {
  return Reorder(true);
}

bool TFormIDesigner::SendToBack() {
  return Reorder(false);
}

bool TFormIDesigner::Reorder(bool ToFront) {
  bool Done;
  {
    // The undo caption follows the direction.
    TDesignerAction Action(*this, ToFront ? "Bring to Front" : "Send to Back");
    auto WillReorder = [&Action](lcl::TControl* C) { Action.Undo().WillReorder(C); };
    Done = ToFront ? BringSelectionToFront(FSelection, WillReorder)
                   : SendSelectionToBack(FSelection, WillReorder);
  }
  // Modified is called only when the order changed; the dots are refreshed either way.
  if (Done) Modified();
  FDotManager->UpdateDots();
  return Done;
}

// { undo }

bool TFormIDesigner::CanUndo() const {
  // The session is asked for the root's history only after HasHistory confirms it has one.
  return FSession->HasHistory() && FSession->History(DesignRoot()).CanUndo();
}

bool TFormIDesigner::CanRedo() const {
  return FSession->HasHistory() && FSession->History(DesignRoot()).CanRedo();
}

bool TFormIDesigner::Undo() {
  return Replay(false);
}

bool TFormIDesigner::Redo() {
  return Replay(true);
}

bool TFormIDesigner::Replay(bool Forward) {
  // Undo and redo are refused while a handle drag is in progress.
  if (!(Forward ? CanRedo() : CanUndo()) || FDotManager->IsDragging()) return false;
  std::vector<lcl::TPersistent*> Selection;
  try {
    // Undo and Redo return the selection to restore.
    Selection = Forward ? UndoList()->Redo() : UndoList()->Undo();
  } catch (const std::exception& E) {
    // The design was put back as it was; the history stays.
    if (OnError) OnError(E.what());
    return false;
  }
  InvalidateMarkers();
  // An empty returned selection selects the root.
  SetSelection(Selection.empty() ? std::vector<lcl::TPersistent*>{DesignRoot()} : Selection);
  Changed();
  return true;
}

void TFormIDesigner::ClearUndo() {
  UndoList();
  FSession->ClearHistory();
}

void TFormIDesigner::ChangeComponents(const std::string& Caption,
                                      const std::vector<lcl::TComponent*>& Components,
                                      const std::function<void()>& Change) {
  {
    // Each component is recorded before Change runs, so the step can restore it.
    TDesignerAction A(*this, Caption);
    for (lcl::TComponent* C : Components) A.Undo().WillChange(C);
    try {
      Change();
    } catch (...) {
      // A setter refused half-way through a multiple selection.
      A.Undo().RevertAction();
      FDotManager->Reposition();
      throw;
    }
  }
  InvalidateMarkers();
  FDotManager->Reposition();
  Modified();
}

// { editor actions }

void TFormIDesigner::BeginEditorAction(const std::string& Caption) {
  // FEditorDepth counts nested begins, and only the outermost one opens an undo step with the
  // current selection. For example, Begin, Begin, End, End makes one step, closed at the second
  // End.
  if (FEditorDepth++ == 0) UndoList()->BeginAction(Caption, FSelection);
}

void TFormIDesigner::EditorWillChange(lcl::TComponent* AComponent) {
  // Outside an editor action, changes are not recorded. A null component is ignored.
  if (FEditorDepth > 0 && AComponent) UndoList()->WillChange(AComponent);
}

void TFormIDesigner::EditorCreated(lcl::TComponent* AComponent) {
  if (FEditorDepth > 0 && AComponent) UndoList()->Created(AComponent);
}

void TFormIDesigner::EditorWillDestroy(lcl::TComponent* AComponent) {
  // The selection is pruned even outside an editor action, so it never keeps a component about to
  // be destroyed.
  if (!AComponent) return;
  // A component on its way out leaves the selection first.
  if (std::erase(FSelection, static_cast<lcl::TPersistent*>(AComponent)) > 0)
    FDotManager->UpdateDots();
  if (FEditorDepth > 0) UndoList()->WillDestroy(AComponent);
}

void TFormIDesigner::EndEditorAction() {
  // An End without a Begin is ignored, and an inner End only decrements the depth.
  if (FEditorDepth == 0 || --FEditorDepth > 0) return;
  UndoList()->EndAction(FSelection);
  InvalidateMarkers();
  FDotManager->Reposition();
  Modified();
}

void TFormIDesigner::RevertEditorAction() {
  if (FEditorDepth == 0) return;
  // Reverting drops all nesting at once. Any End still pending afterwards finds depth 0 and does
  // nothing.
  FEditorDepth = 0;
  UndoList()->RevertAction();
  FDotManager->Reposition();
  Changed();
}

void TFormIDesigner::SelectPersistents(const std::vector<lcl::TPersistent*>& Items) {
  // Components go to the designer; anything else (a menu item is a
  // component, a collection item is not) only to the inspector.
  std::vector<lcl::TPersistent*> Components;
  for (lcl::TPersistent* P : Items)
    if (dynamic_cast<lcl::TComponent*>(P)) Components.push_back(P);
  SetSelection(Components);
  // The inspector callback gets every item, including those left out of the designer's selection.
  if (OnSelectPersistents) OnSelectPersistents(Items);
}

// { markers }

void TFormIDesigner::DrawDesignerItems(lcl::TCanvas& Canvas) {
  // Icon24 supplies each class's picture. The resizing state goes along with the call.
  DrawNonVisualMarkers(Canvas, DesignRoot(), Icon24, FDotManager->Resizing());
}

void TFormIDesigner::PaintMarkers(QPainter& P, const QRect& Dirty) {
  // Nothing is painted without a dot parent or without non-visual components.
  if (!FDotParent || NonVisualComponents(DesignRoot()).empty()) return;
  // Markers are placed in form client coordinates.
  const lcl::TPoint O = FForm->ClientOrigin();
  // The form's client origin is mapped into dot-parent coordinates, and the painter is moved
  // there. The dirty rectangle is moved back by the same offset: with the origin at (10,30), a
  // dirty point (15,35) becomes (5,5).
  const QPoint At = FDotParent->mapFromGlobal(QPoint(O.X, O.Y));
  P.translate(At);
  lcl::qt::TQtCanvas Canvas(P, FDotParent->width(), FDotParent->height(), Dirty.translated(-At));
  DrawDesignerItems(Canvas);
}

// { the context menu }

void TFormIDesigner::BuildPopupMenu() {
  QMenu* M = FPopupMenu;
  // Rebuilt for one selected component (and after the actions were set);
  // with more, the commands it had act on the whole selection.
  if (FSelection.size() == 1 || M->isEmpty()) {
    M->clear();
    if (auto* C = dynamic_cast<lcl::TComponent*>(FSelection.front())) {
      // The editor's verbs come first, then a separator, then the context actions.
      if (std::unique_ptr<TComponentEditor> E = GetComponentEditor(C, this)) {
        for (int I = 0; I < E->GetVerbCount(); ++I) {
          QAction* A = M->addAction(QString::fromStdString(E->GetVerb(I)));
          // Object names are numbered by verb index, for example contextMenuItem_0.
          A->setObjectName(QStringLiteral("contextMenuItem_%1").arg(I));
          TComponentEditorMenuItem Info;
          Info.Caption = E->GetVerb(I);
          // PrepareItem starts from the verb as caption and may change the caption, hint and
          // flags.
          E->PrepareItem(I, Info);
          A->setText(QString::fromStdString(Info.Caption));
          A->setToolTip(QString::fromStdString(Info.Hint));
          A->setEnabled(Info.Enabled);
          // An item is checkable only while it is checked.
          A->setCheckable(Info.Checked);
          A->setChecked(Info.Checked);
          A->setVisible(Info.Visible);
          QObject::connect(A, &QAction::triggered, M, [this, I] {
            if (FSelection.empty()) return;
            auto* Target = dynamic_cast<lcl::TComponent*>(FSelection.front());
            if (!Target) return;
            {
              TDesignerAction Action(*this, "Edit");
              if (std::unique_ptr<TComponentEditor> Ed = GetComponentEditor(Target, this))
                Ed->ExecuteVerb(I);
            }
            // The editor's step is only recorded now, after its own
            // notice: the undo commands must see it.
            Changed();
          });
        }
        // The separator is added only when the editor added verbs.
        if (!M->isEmpty()) M->addSeparator();
      }
    }
    // The commands are the main window's own actions, enabled in one place.
    for (QAction* A : FContextActions) {
      // A null entry in the context actions stands for a separator.
      if (!A)
        M->addSeparator();
      else
        M->addAction(A);
    }
  }
}

void TFormIDesigner::SetContextActions(std::vector<QAction*> Actions) {
  // Clearing the menu makes the next BuildPopupMenu rebuild it with the new actions, because the
  // menu is then empty.
  FContextActions = std::move(Actions);
  FPopupMenu->clear();
}

bool TFormIDesigner::PasteHere() {
  // FPopupPoint is already in form client coordinates, as PasteSelection expects. Without a shown
  // popup, the paste gets no position.
  return PasteSelection(FPopupShown ? FPopupPoint : std::nullopt);
}

bool TFormIDesigner::EditTabOrder() {
  // Returns false when no tab-order handler is set.
  if (!OnEditTabOrder) return false;
  OnEditTabOrder();
  return true;
}

bool TFormIDesigner::QuickEditSelection() {
  if (FSelection.empty() || !OnQuickEdit) return false;
  auto* C = dynamic_cast<lcl::TComponent*>(FSelection.front());
  if (!C) return false;
  OnQuickEdit(C);
  return true;
}

bool TFormIDesigner::CanGoToHandler() const {
  // Exactly one selected item, and it must be a component.
  auto* C = FSelection.size() == 1 ? dynamic_cast<lcl::TComponent*>(FSelection.front()) : nullptr;
  return C && HasDefaultHandler && HasDefaultHandler(C);
}

bool TFormIDesigner::GoToHandler() {
  if (!CanGoToHandler() || !OnGoToHandler) return false;
  // The static_cast holds because CanGoToHandler has just checked the item is a component.
  OnGoToHandler(static_cast<lcl::TComponent*>(FSelection.front()));
  return true;
}

void TFormIDesigner::PopupContextMenu(lcl::TPoint Screen) {
  // The point is kept in form client coordinates for PasteHere, and the serial grows with every
  // popup.
  FPopupPoint = FForm->ScreenToClient(Screen);
  FPopupShown = true;
  ++FPopupSerial;
  BuildPopupMenu();
  // An empty menu is not shown.
  if (!FPopupMenu->isEmpty()) FPopupMenu->popup(QPoint(Screen.X, Screen.Y));
}
