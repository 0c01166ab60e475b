// The action list editor: one tool window for the whole application that
// lists the actions of an action list by category, with Add, Delete, Move Up
// and Move Down. Changes go straight into the design's actions, each one undo
// step of the design's designer; a click on an action shows it in the
// inspector. The window follows its list: renamed, re-categorised or
// reordered actions show at once, and a list (or design) that goes away
// leaves the window empty and closed.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QAction;
class QListWidget;
class QMenu;
class QToolBar;
class TComponentEditorDesigner;
class TPropertyEditorHook;

namespace lcl {
class TComponent;
class TContainedAction;
class TCustomActionList;
}  // namespace lcl

class TfrmActionListEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmActionListEditor(QWidget* Parent);
  ~TfrmActionListEditor() override;

  lcl::TCustomActionList* ActionList() const { return FActionList; }
  TComponentEditorDesigner* Designer() const { return FDesigner; }

  // Takes AList of ADesigner's design, reloads and shows (raises when shown).
  void Edit(TComponentEditorDesigner* ADesigner, lcl::TCustomActionList* AList);
  // Rebuilds both lists from the action list, keeping the chosen category and
  // actions that still exist.
  void ReloadLists();
  // The category that Add gives a new action: the chosen category row's
  // text; empty for none, "<All>" and "<No category>".
  std::string CurrentCategory() const;
  // The action of a row, or null for one that is no longer in the list.
  lcl::TContainedAction* ActionOfRow(int Row) const;

  void AddAction();
  void DeleteSelected();
  void MoveSelected(int Delta);

  QToolBar* ToolBar1;
  QAction* actAdd;
  QAction* actDelete;
  QAction* actMoveUp;
  QAction* actMoveDown;
  QListWidget* lstCategorys;
  QListWidget* lstActions;
  QMenu* PopupMenu1;

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  class TListWatch;
  friend class TListWatch;
  void ListGone();
  void ActionGone(lcl::TComponent* AAction);
  void ScheduleReload();
  void FillActions();
  void CategoryClicked();
  void ActionsSelectionChanged();
  void UpdateActions();
  void UpdateCaption();
  // The list belongs to the design the inspector shows.
  bool IsCurrentDesign() const;
  void AttachHook();
  void DetachHook();
  // Runs Change as one undo step named Caption; a failure is shown and the
  // design is put back.
  bool Change(const QString& Caption, const std::function<void()>& Fn);

  lcl::TCustomActionList* FActionList = nullptr;
  TComponentEditorDesigner* FDesigner = nullptr;
  TListWatch* FWatch = nullptr;
  TPropertyEditorHook* FHook = nullptr;
  bool FChanging = false;
  bool FReloadPending = false;
  bool FFilling = false;
};

// The application's editor window, made hidden at start-up; null until made.
TfrmActionListEditor* ActionListEditor();
// Makes the window (once); later calls answer the same one.
TfrmActionListEditor* CreateActionListEditor(QWidget* Parent);
// Opens AComponent (an action list) in the window, made on first use.
void ShowActionListEditor(TComponentEditorDesigner* ADesigner, lcl::TComponent* AComponent);
// The "ActionList Editor" verb and double-click of action lists.
void RegisterActionListEditors();
