// TFormIDesigner: the designer of one design form. The widgetset hands it
// every message of a control in design state; it turns mouse and keys into
// selecting, placing, moving, sizing and the context menu, and carries out
// the commands of the command table on its design, each one undo step. Its
// history and modified state are its session's.
#pragma once

#include <QPointer>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/core/uDesignAlign.h"
#include "designer/core/uDesignCommands.h"
#include "ideintf/componenteditors.h"
#include "lcl/forms.h"
#include "uDotManager.h"

class QAction;
class QMenu;
class QWidget;
class TDesignForm;
class TDesignSession;
class TDesignUndo;

namespace lcl {
class TCanvas;
struct TClassInfo;
}  // namespace lcl

class TFormIDesigner : public TComponentEditorDesigner, public TDesignCommandTarget {
 public:
  using TNotifyEvent = std::function<void(TFormIDesigner* Sender)>;
  using TSelectionEvent =
      std::function<void(TFormIDesigner* Sender, const std::vector<lcl::TPersistent*>& Selection)>;

  // Puts the form and everything it owns into design state; DotParent is the
  // scroll box's surface the form sits on, where the grab handles live.
  // Session: the design's history and state; without one the designer keeps
  // its own.
  TFormIDesigner(TDesignForm* Form, QWidget* DotParent, TDesignSession* Session = nullptr);
  ~TFormIDesigner() override;
  TFormIDesigner(const TFormIDesigner&) = delete;
  TFormIDesigner& operator=(const TFormIDesigner&) = delete;

  TDesignForm* Form() const { return FForm; }
  // What owns the design: the form, or a frame document's frame.
  lcl::TComponent* DesignRoot() const override;
  lcl::TWinControl* DesignRootControl() const;
  QWidget* DotParent() const { return FDotParent; }
  TDotManager* DotManager() { return FDotManager.get(); }
  // In the order the components were selected.
  const std::vector<lcl::TPersistent*>& Selection() const override { return FSelection; }
  QMenu* PopupMenu() const { return FPopupMenu; }
  TDesignSession& Session() const { return *FSession; }
  // The history is not at its save point (or the session says unsaved).
  bool IsModified() const;
  bool ShowNonVisualComponents = true;
  // The context menu's commands after the component editor's verbs: the
  // design manager's actions (null for a separator).
  void SetContextActions(std::vector<QAction*> Actions);
  // The class the palette has chosen, asked at each press; none for the
  // pointer. OnPlacingEnded: a component was placed (or refused), so the
  // palette goes back to the pointer.
  std::function<const lcl::TClassInfo*()> PlacingClass;
  std::function<void()> OnPlacingEnded;

  TNotifyEvent OnResizeBegin;  // a grab-handle drag starts
  TNotifyEvent OnResizeEnd;    // and ends
  TSelectionEvent OnSelectionChanged;
  // After any change of the design (a drag, a command, an undo): the main
  // window refreshes its actions and the inspector.
  TNotifyEvent OnModified;
  // A double-click on a component whose editor offers no verbs: the main
  // window makes the handler of its default event.
  std::function<void(lcl::TComponent*)> OnDefaultAction;
  // An editor selected objects the designer does not show (collection
  // items): the main window passes them to the inspector.
  std::function<void(const std::vector<lcl::TPersistent*>&)> OnSelectPersistents;
  // Quick edit of a component (the context menu) and the tab-order window;
  // set by the design manager, which has the windows.
  std::function<void(lcl::TComponent*)> OnQuickEdit;
  std::function<void()> OnEditTabOrder;
  // The first selected component's default handler: whether it exists, and
  // showing its code; set by the design manager.
  std::function<bool(lcl::TComponent*)> HasDefaultHandler;
  std::function<void(lcl::TComponent*)> OnGoToHandler;
  // A command failed (a component the platform refused, a clipboard text
  // that is no design); set by the main window to show the message.
  std::function<void(const std::string& Message)> OnError;

  // { TIDesigner }
  bool IsDesignMsg(lcl::TControl* Sender, lcl::TLMessage& Message) override;
  void UTF8KeyPress(std::string&) override {}
  void Modified() override;
  void Notification(lcl::TComponent*, lcl::TOperation) override {}
  void PaintGrid() override;
  // Every rename is accepted here; the component still checks the name.
  void ValidateRename(lcl::TComponent*, const std::string&, const std::string&) override {}
  lcl::TShiftState GetShiftState() override { return 0; }
  void SelectOnlyThisComponent(lcl::TComponent* AComponent) override;
  // BaseName without its first character, numbered from 1 up to the first
  // name the design does not hold.
  std::string UniqueName(const std::string& BaseName) override;
  void PrepareFreeDesigner(bool) override {}

  // { TComponentEditorDesigner }
  // Selects nothing.
  void ClearSelection() override;
  void BeginEditorAction(const std::string& Caption) override;
  void EditorWillChange(lcl::TComponent* AComponent) override;
  void EditorCreated(lcl::TComponent* AComponent) override;
  void EditorWillDestroy(lcl::TComponent* AComponent) override;
  void EndEditorAction() override;
  void RevertEditorAction() override;
  void SelectPersistents(const std::vector<lcl::TPersistent*>& Items) override;

  // { selection }
  lcl::TComponent* ComponentAtPos(lcl::TPoint P) const;  // form client coordinates
  bool SelectComponentsInRect(lcl::TRect R);
  void SelectAll() override;
  // The parent of the first selected control (the form at the top).
  void SelectParent();
  void SetSelection(const std::vector<lcl::TPersistent*>& Items);
  std::string CreateUniqueComponentName(std::string_view ClassName) const;

  // { placing }
  // A component of Class on the design; Parent: the component under the
  // point (the design when it accepts no controls). L, T in form client
  // coordinates; a zero extent keeps the class's size. Answers the new
  // component, or none when it could not be made (nothing is left behind).
  lcl::TComponent* AddComponent(const lcl::TClassInfo* Class, lcl::TComponent* Parent, int32_t L,
                                int32_t T, int32_t W, int32_t H);

  // { commands }
  bool CanCopy() const override;
  bool CanPaste() const override;
  bool CanDelete() const override;
  bool CopySelection() override;
  bool CutSelection() override;
  // At: where the pasted group goes, in form client coordinates (the
  // context menu's place); otherwise beside the copied components.
  bool PasteSelection(std::optional<lcl::TPoint> At = std::nullopt);
  bool PasteHere() override;
  bool DeleteSelection() override;
  bool AlignSelection(TAlignAction Action) override;
  bool ArrangeSelection(TArrangeAction Action) override;
  bool CanArrange(TArrangeAction Action) const;
  bool BringToFront() override;
  bool SendToBack() override;
  bool EditTabOrder() override;
  bool QuickEditSelection() override;
  bool CanQuickEdit() const override { return bool(OnQuickEdit); }
  bool CanGoToHandler() const override;
  bool GoToHandler() override;
  // A press on a page control's tab: true when it showed and selected the page.
  bool ShowPageOfTab(lcl::TComponent* C);
  void Nudge(uint16_t Key, lcl::TShiftState Shift);

  // An edit from outside the designer (the inspector, an editor window) as
  // one undo step of Components; when Change raises, the design is put back
  // and the error goes on.
  void ChangeComponents(const std::string& Caption, const std::vector<lcl::TComponent*>& Components,
                        const std::function<void()>& Change);

  // { undo }
  bool CanUndo() const override;
  bool CanRedo() const override;
  bool Undo() override;
  bool Redo() override;
  // What is there now is where the history starts.
  void ClearUndo();
  TDesignUndo* UndoList();

  // Markers of the non-visual components, in form client coordinates.
  void DrawDesignerItems(lcl::TCanvas& Canvas);
  // Repaints the markers' area (after they moved, came or went).
  void InvalidateMarkers();
  // Rewriting the design form's place to (8, 8) stops while the editor
  // writes the design with the form at its stored place.
  int PinSuspended = 0;

  // { mouse and keys, in form client coordinates }
  void MouseDown(bool Left, lcl::TShiftState Shift, lcl::TPoint P);
  // Alt held: this step of a drag does not snap.
  void MouseMove(lcl::TPoint P, lcl::TShiftState Shift = 0);
  void MouseUp(bool Left, lcl::TShiftState Shift, lcl::TPoint P);
  void DblClick();
  void KeyDown(uint16_t Key, lcl::TShiftState Shift);

 private:
  // Runs an alignment of the selection as one undo step; Fn is told which
  // component each change is about to touch.
  bool ChangeSelectionLayout(
      const std::function<bool(const std::function<void(lcl::TComponent*)>&)>& Fn);
  friend class TDesignerAction;
  void FireSelectionChanged();
  bool Replay(bool Forward);
  bool Reorder(bool ToFront);
  void Changed();
  void PopupContextMenu(lcl::TPoint Screen);
  void BuildPopupMenu();
  void PaintMarkers(QPainter& P, const QRect& Dirty);
  lcl::TPoint FormPoint() const;  // the pointer in form client coordinates

  TDesignForm* FForm;
  QPointer<QWidget> FDotParent;
  std::vector<lcl::TPersistent*> FSelection;
  std::unique_ptr<TDotManager> FDotManager;
  std::unique_ptr<TDesignSession> FOwnSession;
  TDesignSession* FSession;
  QMenu* FPopupMenu = nullptr;
  std::vector<QAction*> FContextActions;  // the manager's, which outlives every designer
  bool FPopupShown = false;               // the context menu is up or was just chosen from
  int FPopupSerial = 0;                   // counts pop-ups: a late reset spares a newer one
  lcl::TPoint FDownPos, FLastPos;
  bool FRectSelecting = false;
  std::optional<lcl::TPoint> FPopupPoint;
  int FEditorDepth = 0;   // open editor actions
  QRegion FMarkerRegion;  // where markers were last drawn
};

// One user action of a designer: one undo step from construction to
// destruction (nested actions join the outer one).
class TDesignerAction {
 public:
  TDesignerAction(TFormIDesigner& Designer, const std::string& Caption,
                  const std::string& MergeKey = {});
  ~TDesignerAction();
  TDesignerAction(const TDesignerAction&) = delete;
  TDesignerAction& operator=(const TDesignerAction&) = delete;
  TDesignUndo& Undo() { return *FUndo; }
  // Leave the design as it is but record nothing.
  void Cancel() { FCancelled = true; }

 private:
  TFormIDesigner& FDesigner;
  TDesignUndo* FUndo;
  bool FCancelled = false;
};
