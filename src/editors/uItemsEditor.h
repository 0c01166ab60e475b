// The items of tree views and list views: a window that edits a copy of the
// nodes (text, images, nesting, order) and hands it back on OK, and the
// component and property editors that run it as one undo step.
#pragma once

#include <QDialog>
#include <vector>

#include "ideintf/componenteditors.h"
#include "lcl/itemdata.h"

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmItemsEditor : public QDialog {
  Q_OBJECT

 public:
  // Tree mode edits nested nodes; list mode edits items whose children are
  // their sub-items (the columns after the caption).
  enum class TMode { Tree, List };
  TfrmItemsEditor(QWidget* Parent, TMode Mode);

  void SetTreeNodes(const std::vector<lcl::TTreeNodeData>& Nodes);
  std::vector<lcl::TTreeNodeData> TreeNodes() const;
  void SetListItems(const std::vector<lcl::TListItemData>& Items);
  std::vector<lcl::TListItemData> ListItems() const;

  QTreeWidget* tvItems;
  QPushButton* btnNewItem;
  QPushButton* btnNewSubItem;
  QPushButton* btnDelete;
  QPushButton* btnMoveUp;
  QPushButton* btnMoveDown;
  QLineEdit* edtText;
  QSpinBox* speImageIndex;
  QSpinBox* speSelectedIndex;
  QSpinBox* speStateIndex;
  QDialogButtonBox* btnsOKCancel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void NewItem();
  void NewSubItem();
  void DeleteItem();
  void MoveItem(int Delta);
  void CurrentChanged();
  void FieldsEdited();
  bool IsSubItem(QTreeWidgetItem* Item) const;
  QTreeWidgetItem* AddItem(QTreeWidgetItem* Parent, int Index, const QString& Text);

  TMode FMode;
  QLabel* lblSelectedIndex;
  bool FLoading = false;
};

// Modal on a copy; true when the user confirmed a change.
bool EditTreeNodesDialog(QWidget* Parent, const QString& Title,
                         std::vector<lcl::TTreeNodeData>& Nodes);
bool EditListItemsDialog(QWidget* Parent, const QString& Title,
                         std::vector<lcl::TListItemData>& Items);

// Opens the items window on C's Items (a tree or list view) and stores the
// result as one undo step; items in a format we cannot decode are refused
// with a message and left as they are.
void EditComponentItems(lcl::TComponent* C, TComponentEditorDesigner* Designer);

class TTreeViewComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;
};

// Columns first (what a double-click opens), then the items.
class TListViewComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 2; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;
};

// Component editors for tree and list views and the "..." of their Items rows.
void RegisterItemsEditors();
