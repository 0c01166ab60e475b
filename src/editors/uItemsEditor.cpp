/*
 * Edits the items of a tree view or a list view in a single dialog whose QTreeWidget stores each
 * item's text and its indexes in custom data roles. In Tree mode the widget's hierarchy is the
 * node tree itself; in List mode the top-level entries are list items, and their children are
 * sub-item column texts that carry only an image index. SetTreeNodes or SetListItems fill the
 * widget, and TreeNodes or ListItems read it back. The side panel shows the current item through
 * CurrentChanged and writes changes back through FieldsEdited, with FLoading stopping changes made
 * by the program from being copied back. EditComponentItems connects the dialog to a component,
 * and the registration code at the end opens it from component verbs and from the Items row.
 */
#include "uItemsEditor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "ideintf/propeditorclasses.h"
#include "ideintf/propedits.h"
#include "lcl/forms.h"
#include "lcl/typinfo.h"
#include "uCollectionEditor.h"
#include "uEditorDialogs.h"

namespace {

// Overlay, height and expanded state have no field in the dialog; they are only carried from
// loading to the result.
enum : int {
  ImageRole = Qt::UserRole + 1,
  SelectedRole,
  StateRole,
  OverlayRole,
  HeightRole,
  ExpandedRole
};

// Image indexes beyond this belong to no image list anyone designs with.
constexpr int MaxImageIndex = 99999;

QString QStr(const std::string& S) {
  return QString::fromStdString(S);
}

int Role(const QTreeWidgetItem* Item, int R) {
  return Item->data(0, R).toInt();
}

// Returns a translated std::string under an explicit context, so the verbs below share the
// translations of the dialogs they open.
std::string Tr(const char* Context, const char* Text) {
  return QApplication::translate(Context, Text).toStdString();
}

}  // namespace

// { TfrmItemsEditor }

TfrmItemsEditor::TfrmItemsEditor(QWidget* Parent, TMode Mode) : QDialog(Parent), FMode(Mode) {
  setObjectName(QStringLiteral("frmItemsEditor"));
  setWindowTitle(Mode == TMode::Tree ? tr("Tree View Items") : tr("List View Items"));
  resize(560, 380);
  auto* Layout = new QVBoxLayout(this);
  auto* Body = new QHBoxLayout;
  Layout->addLayout(Body, 1);

  tvItems = new QTreeWidget(this);
  tvItems->setObjectName(QStringLiteral("tvItems"));
  tvItems->setHeaderHidden(true);
  tvItems->setRootIsDecorated(true);
  // Labels are edited in place with the edit key or a click on an item that is already selected;
  // double clicking does not start editing.
  tvItems->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  tvItems->installEventFilter(this);
  Body->addWidget(tvItems, 1);

  auto* Side = new QVBoxLayout;
  Body->addLayout(Side);
  btnNewItem = new QPushButton(tr("&New Item"), this);
  btnNewItem->setObjectName(QStringLiteral("btnNewItem"));
  btnNewSubItem =
      new QPushButton(Mode == TMode::Tree ? tr("New &Subitem") : tr("New &Column Text"), this);
  btnNewSubItem->setObjectName(QStringLiteral("btnNewSubItem"));
  btnDelete = new QPushButton(tr("&Delete"), this);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnMoveUp = new QPushButton(tr("Move &Up"), this);
  btnMoveUp->setObjectName(QStringLiteral("btnMoveUp"));
  btnMoveDown = new QPushButton(tr("Move Do&wn"), this);
  btnMoveDown->setObjectName(QStringLiteral("btnMoveDown"));
  for (QPushButton* B : {btnNewItem, btnNewSubItem, btnDelete, btnMoveUp, btnMoveDown}) {
    // Without auto-default, Enter does not press whichever side button last had focus.
    B->setAutoDefault(false);
    Side->addWidget(B);
  }

  auto* Props = new QGroupBox(tr("Item"), this);
  auto* Form = new QFormLayout(Props);
  edtText = new QLineEdit(Props);
  edtText->setObjectName(QStringLiteral("edtText"));
  Form->addRow(Mode == TMode::Tree ? tr("&Text:") : tr("&Caption:"), edtText);
  // A value of -1, the spin box minimum, is shown as "(none)" through the special value text.
  auto Spin = [&](const char* Name) {
    auto* S = new QSpinBox(Props);
    S->setObjectName(QLatin1String(Name));
    S->setRange(-1, MaxImageIndex);
    S->setSpecialValueText(tr("(none)"));
    return S;
  };
  speImageIndex = Spin("speImageIndex");
  speSelectedIndex = Spin("speSelectedIndex");
  speStateIndex = Spin("speStateIndex");
  Form->addRow(tr("&Image index:"), speImageIndex);
  lblSelectedIndex = new QLabel(tr("S&elected index:"), Props);
  lblSelectedIndex->setBuddy(speSelectedIndex);
  Form->addRow(lblSelectedIndex, speSelectedIndex);
  Form->addRow(tr("St&ate index:"), speStateIndex);
  // List items have no selected index, so the field stays hidden in List mode, and ListItems never
  // reads SelectedRole.
  lblSelectedIndex->setVisible(Mode == TMode::Tree);
  speSelectedIndex->setVisible(Mode == TMode::Tree);
  Side->addWidget(Props);
  Side->addStretch(1);

  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  Layout->addWidget(btnsOKCancel);

  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btnNewItem, &QPushButton::clicked, this, &TfrmItemsEditor::NewItem);
  connect(btnNewSubItem, &QPushButton::clicked, this, &TfrmItemsEditor::NewSubItem);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmItemsEditor::DeleteItem);
  connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveItem(-1); });
  connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveItem(1); });
  connect(tvItems, &QTreeWidget::currentItemChanged, this, &TfrmItemsEditor::CurrentChanged);
  // A label edited in place shows in the text box too.
  connect(tvItems, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item) {
    // FieldsEdited sets FLoading while it writes the item, so the itemChanged it triggers does not
    // reload the fields in the middle of the user's typing.
    if (Item == tvItems->currentItem() && !FLoading) CurrentChanged();
  });
  // textEdited fires only on user input, not on the setText in CurrentChanged. The spin boxes'
  // valueChanged does fire on setValue, which is why FLoading guards FieldsEdited.
  connect(edtText, &QLineEdit::textEdited, this, &TfrmItemsEditor::FieldsEdited);
  for (QSpinBox* S : {speImageIndex, speSelectedIndex, speStateIndex})
    connect(S, &QSpinBox::valueChanged, this, &TfrmItemsEditor::FieldsEdited);
  // With no current item yet, this disables the fields and the item buttons.
  CurrentChanged();
}

bool TfrmItemsEditor::IsSubItem(QTreeWidgetItem* Item) const {
  // In Tree mode children are ordinary nodes, so nothing there counts as a sub-item.
  return FMode == TMode::List && Item && Item->parent();
}

// An Index of -1 appends. Every index role starts at -1 (none), and the parent is expanded so the
// new child is visible.
QTreeWidgetItem* TfrmItemsEditor::AddItem(QTreeWidgetItem* Parent, int Index, const QString& Text) {
  auto* Item = new QTreeWidgetItem(QStringList{Text});
  Item->setFlags(Item->flags() | Qt::ItemIsEditable);
  for (int R : {ImageRole, SelectedRole, StateRole, OverlayRole}) Item->setData(0, R, -1);
  Item->setData(0, HeightRole, 0);
  Item->setData(0, ExpandedRole, false);
  if (Parent) {
    Parent->insertChild(Index < 0 ? Parent->childCount() : Index, Item);
    Parent->setExpanded(true);
  } else {
    tvItems->insertTopLevelItem(Index < 0 ? tvItems->topLevelItemCount() : Index, Item);
  }
  return Item;
}

// The lambda is held in a std::function so that it can call itself for children. FLoading silences
// the item signals while the tree fills. expandAll opens the whole tree whatever the stored
// Expanded values are, since those are only carried through.
void TfrmItemsEditor::SetTreeNodes(const std::vector<lcl::TTreeNodeData>& Nodes) {
  FLoading = true;
  tvItems->clear();
  std::function<void(QTreeWidgetItem*, const std::vector<lcl::TTreeNodeData>&)> Add =
      [&](QTreeWidgetItem* Parent, const std::vector<lcl::TTreeNodeData>& List) {
        for (const lcl::TTreeNodeData& N : List) {
          QTreeWidgetItem* Item = AddItem(Parent, -1, QStr(N.Text));
          Item->setData(0, ImageRole, N.ImageIndex);
          Item->setData(0, SelectedRole, N.SelectedIndex);
          Item->setData(0, StateRole, N.StateIndex);
          Item->setData(0, OverlayRole, N.OverlayIndex);
          Item->setData(0, HeightRole, N.Height);
          Item->setData(0, ExpandedRole, N.Expanded);
          Add(Item, N.Children);
        }
      };
  Add(nullptr, Nodes);
  tvItems->expandAll();
  FLoading = false;
  if (tvItems->topLevelItemCount() > 0) tvItems->setCurrentItem(tvItems->topLevelItem(0));
  // setCurrentItem already triggers CurrentChanged; this call also covers an empty tree, where no
  // current item is set.
  CurrentChanged();
}

// Nodes are collected depth first in the widget's order; Expanded comes from the stored role, not
// from the widget's expanded state.
std::vector<lcl::TTreeNodeData> TfrmItemsEditor::TreeNodes() const {
  std::function<std::vector<lcl::TTreeNodeData>(QTreeWidgetItem*)> Collect =
      [&](QTreeWidgetItem* Parent) {
        std::vector<lcl::TTreeNodeData> Out;
        int N = Parent ? Parent->childCount() : tvItems->topLevelItemCount();
        for (int I = 0; I < N; ++I) {
          QTreeWidgetItem* Item = Parent ? Parent->child(I) : tvItems->topLevelItem(I);
          lcl::TTreeNodeData D;
          D.Text = Item->text(0).toStdString();
          D.ImageIndex = Role(Item, ImageRole);
          D.SelectedIndex = Role(Item, SelectedRole);
          D.StateIndex = Role(Item, StateRole);
          D.OverlayIndex = Role(Item, OverlayRole);
          D.Height = Role(Item, HeightRole);
          D.Expanded = Item->data(0, ExpandedRole).toBool();
          D.Children = Collect(Item);
          Out.push_back(std::move(D));
        }
        return Out;
      };
  return Collect(nullptr);
}

void TfrmItemsEditor::SetListItems(const std::vector<lcl::TListItemData>& Items) {
  FLoading = true;
  tvItems->clear();
  for (const lcl::TListItemData& It : Items) {
    QTreeWidgetItem* Item = AddItem(nullptr, -1, QStr(It.Caption));
    Item->setData(0, ImageRole, It.ImageIndex);
    Item->setData(0, StateRole, It.StateIndex);
    Item->setData(0, OverlayRole, It.OverlayIndex);
    for (size_t I = 0; I < It.SubItems.size(); ++I) {
      QTreeWidgetItem* Sub = AddItem(Item, -1, QStr(It.SubItems[I]));
      // Sub-items beyond the end of SubItemImages get -1: three sub-items with one image give
      // {image, -1, -1}.
      Sub->setData(0, ImageRole, I < It.SubItemImages.size() ? It.SubItemImages[I] : -1);
    }
  }
  tvItems->expandAll();
  FLoading = false;
  if (tvItems->topLevelItemCount() > 0) tvItems->setCurrentItem(tvItems->topLevelItem(0));
  CurrentChanged();
}

// Each child adds both a text and an image, so SubItemImages always has the same length as
// SubItems.
std::vector<lcl::TListItemData> TfrmItemsEditor::ListItems() const {
  std::vector<lcl::TListItemData> Out;
  for (int I = 0; I < tvItems->topLevelItemCount(); ++I) {
    QTreeWidgetItem* Item = tvItems->topLevelItem(I);
    lcl::TListItemData D;
    D.Caption = Item->text(0).toStdString();
    D.ImageIndex = Role(Item, ImageRole);
    D.StateIndex = Role(Item, StateRole);
    D.OverlayIndex = Role(Item, OverlayRole);
    for (int J = 0; J < Item->childCount(); ++J) {
      D.SubItems.push_back(Item->child(J)->text(0).toStdString());
      D.SubItemImages.push_back(Role(Item->child(J), ImageRole));
    }
    Out.push_back(std::move(D));
  }
  return Out;
}

void TfrmItemsEditor::NewItem() {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  // A new item goes after the current one, on its level (a list item's
  // level when a sub-item is current).
  if (IsSubItem(Cur)) Cur = Cur->parent();
  QTreeWidgetItem* Parent = Cur ? Cur->parent() : nullptr;
  int Index = -1;
  // The new item goes right after Cur among its siblings; with nothing current, Index stays -1 and
  // it is appended at the top level.
  if (Cur) Index = (Parent ? Parent->indexOfChild(Cur) : tvItems->indexOfTopLevelItem(Cur)) + 1;
  int Count = tvItems->topLevelItemCount();
  // The default name counts top-level items even when the new item is a child: with three
  // top-level items it is "Item3".
  QTreeWidgetItem* Item = AddItem(Parent, Index, tr("Item%1").arg(Count));
  tvItems->setCurrentItem(Item);
  edtText->setFocus();
  edtText->selectAll();
}

void TfrmItemsEditor::NewSubItem() {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  if (!Cur) return;
  // In List mode sub-items cannot nest, so the new column text is added to the current list item.
  if (IsSubItem(Cur)) Cur = Cur->parent();
  QTreeWidgetItem* Item =
      AddItem(Cur, -1, FMode == TMode::Tree ? tr("Item%1").arg(Cur->childCount()) : QString());
  tvItems->setCurrentItem(Item);
  edtText->setFocus();
  edtText->selectAll();
}

void TfrmItemsEditor::DeleteItem() {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  if (!Cur) return;
  // The next sibling, else the previous, else the parent takes the focus.
  QTreeWidgetItem* Parent = Cur->parent();
  int Index = Parent ? Parent->indexOfChild(Cur) : tvItems->indexOfTopLevelItem(Cur);
  // Deleting the item also removes its subtree from the widget. Index and Parent were read before
  // the delete because Cur is gone afterwards.
  delete Cur;
  int N = Parent ? Parent->childCount() : tvItems->topLevelItemCount();
  QTreeWidgetItem* Next = nullptr;
  if (N > 0) {
    // Example: deleting the last of three siblings (index 2) leaves N = 2, so index 1, the
    // previous sibling, becomes current.
    int I = std::min(Index, N - 1);
    Next = Parent ? Parent->child(I) : tvItems->topLevelItem(I);
  } else {
    Next = Parent;
  }
  tvItems->setCurrentItem(Next);
  CurrentChanged();
}

void TfrmItemsEditor::MoveItem(int Delta) {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  if (!Cur) return;
  QTreeWidgetItem* Parent = Cur->parent();
  int Index = Parent ? Parent->indexOfChild(Cur) : tvItems->indexOfTopLevelItem(Cur);
  int N = Parent ? Parent->childCount() : tvItems->topLevelItemCount();
  int To = Index + Delta;
  // Items move only among their own siblings; a move past either end does nothing.
  if (To < 0 || To >= N) return;
  // Taking an item out of the view drops its expanded state, so it is restored after the item is
  // reinserted.
  const bool Open = Cur->isExpanded();
  if (Parent) {
    Parent->takeChild(Index);
    Parent->insertChild(To, Cur);
  } else {
    tvItems->takeTopLevelItem(Index);
    tvItems->insertTopLevelItem(To, Cur);
  }
  Cur->setExpanded(Open);
  tvItems->setCurrentItem(Cur);
  CurrentChanged();
}

void TfrmItemsEditor::CurrentChanged() {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  // Without FLoading, the first setValue would run FieldsEdited and copy the previous item's
  // still-shown selected and state indexes onto this item.
  FLoading = true;
  const bool Sub = IsSubItem(Cur);
  edtText->setEnabled(Cur);
  edtText->setText(Cur ? Cur->text(0) : QString());
  speImageIndex->setEnabled(Cur);
  speImageIndex->setValue(Cur ? Role(Cur, ImageRole) : -1);
  // A sub-item shows only text and image; its selected and state fields are disabled and read -1.
  speSelectedIndex->setEnabled(Cur && !Sub);
  speSelectedIndex->setValue(Cur && !Sub ? Role(Cur, SelectedRole) : -1);
  speStateIndex->setEnabled(Cur && !Sub);
  speStateIndex->setValue(Cur && !Sub ? Role(Cur, StateRole) : -1);
  FLoading = false;
  btnNewSubItem->setEnabled(Cur);
  btnDelete->setEnabled(Cur);
  QTreeWidgetItem* Parent = Cur ? Cur->parent() : nullptr;
  // The move buttons depend on the position among siblings; with no current item, Index is -1 and
  // N counts the top level, so both stay disabled.
  int Index = !Cur ? -1 : Parent ? Parent->indexOfChild(Cur) : tvItems->indexOfTopLevelItem(Cur);
  int N = Parent ? Parent->childCount() : tvItems->topLevelItemCount();
  btnMoveUp->setEnabled(Cur && Index > 0);
  btnMoveDown->setEnabled(Cur && Index + 1 < N);
}

void TfrmItemsEditor::FieldsEdited() {
  QTreeWidgetItem* Cur = tvItems->currentItem();
  // All fields are written together; sub-items take only the text and the image index.
  if (FLoading || !Cur) return;
  FLoading = true;
  Cur->setText(0, edtText->text());
  Cur->setData(0, ImageRole, speImageIndex->value());
  if (!IsSubItem(Cur)) {
    Cur->setData(0, SelectedRole, speSelectedIndex->value());
    Cur->setData(0, StateRole, speStateIndex->value());
  }
  FLoading = false;
}

bool TfrmItemsEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // Keys typed into an in-place label editor go to that editor, not here.
  if (Watched == tvItems && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    const bool Ctrl = K->modifiers() & Qt::ControlModifier;
    // Insert adds an item and Ctrl+Insert a sub-item; Ctrl+Up and Ctrl+Down move the item, while
    // plain arrows fall through to normal navigation.
    switch (K->key()) {
      case Qt::Key_Insert: Ctrl ? NewSubItem() : NewItem(); return true;
      case Qt::Key_Delete: DeleteItem(); return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (!Ctrl) break;
        MoveItem(K->key() == Qt::Key_Up ? -1 : 1);
        return true;
      default: break;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

// { dialogs }

bool EditTreeNodesDialog(QWidget* Parent, const QString& Title,
                         std::vector<lcl::TTreeNodeData>& Nodes) {
  // Nodes changes only when the user confirms and the result differs, and the answer reports
  // whether it did, so an unchanged OK leads to no undo step.
  TfrmItemsEditor Dlg(Parent, TfrmItemsEditor::TMode::Tree);
  Dlg.setWindowTitle(Title);
  Dlg.SetTreeNodes(Nodes);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  auto Result = Dlg.TreeNodes();
  if (Result == Nodes) return false;
  Nodes = std::move(Result);
  return true;
}

bool EditListItemsDialog(QWidget* Parent, const QString& Title,
                         std::vector<lcl::TListItemData>& Items) {
  TfrmItemsEditor Dlg(Parent, TfrmItemsEditor::TMode::List);
  Dlg.setWindowTitle(Title);
  Dlg.SetListItems(Items);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  auto Result = Dlg.ListItems();
  if (Result == Items) return false;
  Items = std::move(Result);
  return true;
}

// Components that are neither tree views nor list views are left alone. The undo step and
// EditorWillChange come only after the dialog reports a change, so a cancel records nothing, and
// the step stays alive while the items are set. Designer may be null, in which case
// EditorWillChange is skipped.
void EditComponentItems(lcl::TComponent* C, TComponentEditorDesigner* Designer) {
  QWidget* Parent = QApplication::activeWindow();
  const QString Title = QStr(C->Name() + ".Items");
  try {
    if (C->InheritsFrom("TCustomTreeView")) {
      auto Nodes = lcl::TreeNodesOf(C);
      if (!EditTreeNodesDialog(Parent, Title, Nodes)) return;
      TEditorUndoStep Step(Designer, "Items");
      if (Designer) Designer->EditorWillChange(C);
      lcl::SetTreeNodes(C, Nodes);
    } else if (C->InheritsFrom("TCustomListView")) {
      auto Items = lcl::ListItemsOf(C);
      if (!EditListItemsDialog(Parent, Title, Items)) return;
      TEditorUndoStep Step(Designer, "Items");
      if (Designer) Designer->EditorWillChange(C);
      lcl::SetListItems(C, Items);
    }
  } catch (const std::exception& E) {
    // Exceptions thrown while the items are read, edited or set are shown as an error message.
    EditorDialogs().ShowError(Parent, QString::fromUtf8(E.what()));
  }
}

// { component editors }

std::string TTreeViewComponentEditor::GetVerb(int) {
  return Tr("TfrmItemsEditor", "Items Editor...");
}

void TTreeViewComponentEditor::ExecuteVerb(int) {
  EditComponentItems(Component(), Designer());
}

std::string TListViewComponentEditor::GetVerb(int Index) {
  // Verb 0 opens the columns; any other index opens the items.
  return Index == 0 ? Tr("TCollectionComponentEditor", "Columns Editor...")
                    : Tr("TfrmItemsEditor", "Items Editor...");
}

void TListViewComponentEditor::ExecuteVerb(int Index) {
  if (Index != 0) {
    EditComponentItems(Component(), Designer());
    return;
  }
  // A list view with no Columns object does nothing. The design's own collection dialog is used
  // when one is installed, and ShowCollectionEditor otherwise.
  lcl::TPersistent* Columns = lcl::GetObjectProp(Component(), "Columns");
  if (!Columns) return;
  if (TPropertyEditorDialogs* Dialogs = PropertyEditorDialogs())
    Dialogs->EditCollection(GlobalDesignHook(), Component(), Columns, "Columns");
  else
    ShowCollectionEditor(QApplication::activeWindow(), GlobalDesignHook(), Component(), Columns,
                         "Columns");
}

// { registration }

namespace {

// The Items row: shown as before, with a "..." that opens the window.
class TItemsPropEditor : public TReadOnlyClassPropertyEditor {
 public:
  using TReadOnlyClassPropertyEditor::TReadOnlyClassPropertyEditor;
  uint32_t GetAttributes() const override {
    // The dialog button appears only when exactly one component is selected; a multiple selection
    // shows the row as read-only only.
    return Targets().size() == 1 ? paDialog | paReadOnly : paReadOnly;
  }
  void Edit() override {
    if (Targets().size() != 1) return;
    lcl::TComponent* C = Targets().front().Component;
    // The design's designer is that of the form at the top of the owners.
    TComponentEditorDesigner* D = nullptr;
    // The walk stops at the first owner that is a form with a designer of that type; if there is
    // none, D stays null.
    for (lcl::TComponent* O = C; O && !D; O = O->Owner())
      if (auto* F = dynamic_cast<lcl::TCustomForm*>(O))
        D = dynamic_cast<TComponentEditorDesigner*>(F->Designer());
    if (C) EditComponentItems(C, D);
  }
};

}  // namespace

// Component editors are registered by class name; the Items editor is registered for the
// TTreeNodes and TListItems properties of the tree view and list view base classes.
void RegisterItemsEditors() {
  RegisterComponentEditor("TTreeView", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TTreeViewComponentEditor>(C, D);
  });
  RegisterComponentEditor("TListView", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TListViewComponentEditor>(C, D);
  });
  for (auto [Type, Owner] :
       {std::pair{"TTreeNodes", "TCustomTreeView"}, std::pair{"TListItems", "TCustomListView"}})
    RegisterPropertyEditor(Type, Owner, "Items",
                           [](TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                              const lcl::TPropInfo* Prop, std::string ParentPath) {
                             return std::make_unique<TItemsPropEditor>(Hook, std::move(Targets),
                                                                       Prop, std::move(ParentPath));
                           });
}
