// The menu editor: the component editor of TMenu (main and pop-up menus) and
// the one tool window that shows a menu's items as a tree. Menu items have no
// place on the surface, so this is where they are made, deleted, reordered,
// nested, relabelled, copied and pasted. Every change goes into the live
// items of the design as one undo step of its designer.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ideintf/componenteditors.h"
#include "lcl/changenotify.h"

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace lcl {
class TComponent;
class TMenu;
class TMenuItem;
}  // namespace lcl

class TMenuComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override { return 1; }
};

class TfrmMenuEditor : public QDialog, private lcl::IChangeListener {
  Q_OBJECT

 public:
  explicit TfrmMenuEditor(QWidget* Parent);
  ~TfrmMenuEditor() override;

  // Loads Menu's items and shows the window (not modally); an open window
  // simply switches to Menu.
  void Open(TComponentEditorDesigner* ADesigner, lcl::TMenu* AMenu);

  // Null once the menu, its design or its designer went away.
  lcl::TMenu* Menu() const { return FMenu; }
  // The item of a tree node; null for "<Root>" and for an item since gone.
  lcl::TMenuItem* ItemOf(const QTreeWidgetItem* Node) const;
  QTreeWidgetItem* NodeOf(const lcl::TMenuItem* Item) const;
  QTreeWidgetItem* RootNode() const;
  // The selected node's item, or null.
  lcl::TMenuItem* CurrentItem() const;

  void AddItem(const std::string& Caption);
  void DeleteCurrent();
  void MoveCurrent(int Delta);  // -1 up, +1 down among its siblings
  void MoveLeft();
  void MoveRight();
  void CopyCurrent();
  void Paste();
  // Re-reads the tree from the menu, keeping the selection and collapsed
  // nodes where their items still exist.
  void ReloadTree();
  void UpdateActions();

  QToolBar* ToolBar1;
  QTreeWidget* TreeView1;
  QMenu* PopupMenu1;
  QAction *actAdd, *actDelete, *actAddSp, *actCopy, *actPaste;
  QAction *actUp, *actDown, *actLeft, *actRight;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  class TMenuWatch;
  void ComponentChanged(lcl::TComponent* AComponent, std::string_view PropName) override;
  // The designer while it still designs the menu's root; null otherwise.
  TComponentEditorDesigner* LiveDesigner() const;
  void Detach();
  void MenuGone();
  void LoadItems(lcl::TMenuItem* Parent, QTreeWidgetItem* ParentNode,
                 const std::vector<const lcl::TMenuItem*>& Collapsed);
  void SelectNode(QTreeWidgetItem* Node);
  void NodeSelected();
  void NodeRenamed(QTreeWidgetItem* Node);
  void RefreshSelectedNode();
  void ScheduleReload();
  // Runs Fn as one undo step; failures reach the user and leave the design
  // as it was.
  bool Change(const char* Caption, const std::function<void(TComponentEditorDesigner*)>& Fn);
  // The item a tree node names, checked against the live menu.
  bool IsLiveItem(const lcl::TMenuItem* Item) const;

  std::vector<std::pair<QKeySequence, QAction*>> FKeys;
  lcl::TMenu* FMenu = nullptr;
  lcl::TComponent* FItemOwner = nullptr;
  TComponentEditorDesigner* FDesigner = nullptr;
  TMenuWatch* FWatch = nullptr;
  bool FLoading = false;
  bool FChanging = false;
  bool FReloadPending = false;
  bool FPlaced = false;
};

// The application's one menu editor window: made by CreateMenuEditor at
// start-up, or on first use.
TfrmMenuEditor* MenuEditor();
TfrmMenuEditor* CreateMenuEditor(QWidget* Parent);
void ShowMenuEditor(TComponentEditorDesigner* ADesigner, lcl::TComponent* AComponent);

void RegisterMenuEditors();
