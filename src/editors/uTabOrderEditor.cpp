/*
 * A single non-modal tool window for viewing and changing the tab order of the windowed controls
 * in one container, plus the property editor and component editor that open it. ShowTabOrderEditor
 * creates the window on first use and keeps it in GEditor; Edit then points it at a container and
 * designer. The tree mirrors each container's TabList. Moves and sorts set TabOrder through RTTI
 * inside Change, which wraps one undo step and then rebuilds the tree. A TContainerWatch hears
 * changes and deletions: most trigger a tree reload on a later event-loop turn, while losing the
 * container clears and hides the window.
 */
#include "uTabOrderEditor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "ideintf/componenteditors.h"
#include "ideintf/propeditorclasses.h"
#include "ideintf/propedits.h"
#include "lcl/changenotify.h"
#include "lcl/controls.h"
#include "lcl/forms.h"
#include "lcl/typinfo.h"
#include "uEditorDialogs.h"

namespace {

// QPointer turns null by itself when the window is deleted, so a later ShowTabOrderEditor makes a
// new one.
QPointer<TfrmTabOrderEditor> GEditor;

QIcon ResourceIcon(const char* Name) {
  const QString Path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name));
  // A missing resource gives an empty icon, and the action then shows only its text.
  return QFile::exists(Path) ? QIcon(Path) : QIcon();
}

// Only windowed controls take the focus, so only they have a tab order.
void AddChildren(QTreeWidgetItem* Parent, const lcl::TWinControl* Container, int Depth) {
  // Depth caps recursion at 64 nested containers, here and in Contains and Containers.
  if (Depth > 64) return;
  for (lcl::TWinControl* W : Container->TabList()) {
    auto* It = new QTreeWidgetItem(Parent, {TfrmTabOrderEditor::ItemText(W)});
    // Each item keeps the control's address as a plain pointer in UserRole; ControlOfItem and
    // ItemOf find controls by comparing it.
    It->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(W)));
    AddChildren(It, W, Depth + 1);
  }
}

bool Contains(const lcl::TWinControl* Container, const void* P, int Depth = 0) {
  if (Depth > 64) return false;
  // Searches the whole subtree, so a control nested at any depth under Container counts.
  for (lcl::TWinControl* W : Container->TabList())
    if (W == P || Contains(W, P, Depth + 1)) return true;
  return false;
}

void Containers(lcl::TWinControl* C, std::vector<lcl::TWinControl*>& Out, int Depth = 0) {
  if (Depth > 64) return;
  Out.push_back(C);
  // Only children with tab children of their own are added, after Container itself. A form holding
  // a panel that holds two edits gives the form, then the panel.
  for (lcl::TWinControl* W : C->TabList())
    if (!W->TabList().empty()) Containers(W, Out, Depth + 1);
}

class TTabOrderComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int Index) override {
    if (Index != 0) return {};
    return QApplication::translate("TTabOrderComponentEditor", "Tab Order...").toStdString();
  }
  void ExecuteVerb(int Index) override {
    // A component that is not a windowed control becomes a null container, which
    // ShowTabOrderEditor ignores.
    if (Index == 0) ShowTabOrderEditor(Designer(), dynamic_cast<lcl::TWinControl*>(Component()));
  }
  // A double-click on a panel still makes its click handler.
  bool HasDoubleClickEdit() override { return false; }
};

// The TabOrder row: a number typed as for any integer, and a button that
// opens the window on the control's container.
class TTabOrderPropEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
  uint32_t GetAttributes() const override {
    return TIntegerPropertyEditor::GetAttributes() | paDialog;
  }
  void Edit() override {
    // When several components are selected, only the first target is used.
    if (Targets().empty()) return;
    auto* C = dynamic_cast<lcl::TControl*>(Targets().front().Component);
    // The design's designer is that of the form at the top of the owners.
    TComponentEditorDesigner* D = nullptr;
    // The walk starts at C itself and stops at the first form whose designer is a
    // TComponentEditorDesigner; without one, nothing opens.
    for (lcl::TComponent* O = C; O && !D; O = O->Owner())
      if (auto* F = dynamic_cast<lcl::TCustomForm*>(O))
        D = dynamic_cast<TComponentEditorDesigner*>(F->Designer());
    // The window opens on C's container with C preselected.
    if (C && D) ShowTabOrderEditor(D, TabOrderContainerOf(C), C);
  }
};

}  // namespace

// Hears the container's destruction and every change of its design, so the
// tree shows what an undo, the inspector or the surface did.
class TfrmTabOrderEditor::TContainerWatch : public lcl::TComponent, public lcl::IChangeListener {
 public:
  explicit TContainerWatch(TfrmTabOrderEditor* Editor)
      : lcl::TComponent(nullptr), FEditor(Editor) {}
  ~TContainerWatch() override { lcl::RemoveChangeListeners(this); }

  void Watch(lcl::TWinControl* Container, lcl::TComponent* Root) {
    // Old listener registrations are removed first, so each Watch replaces the previous container
    // instead of adding to it.
    lcl::RemoveChangeListeners(this);
    if (FWatched) RemoveFreeNotification(FWatched);
    FWatched = Container;
    if (!Container) return;
    FreeNotification(Container);
    // Changes are heard from the designer's root when there is one, so edits anywhere under it
    // reach the tree; otherwise only from the container.
    lcl::AddChangeListener(this, Root ? Root : Container, this);
  }
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override {
    lcl::TComponent::Notification(AComponent, Operation);
    // Only removals matter; insert notifications are ignored.
    if (Operation != lcl::TOperation::opRemove) return;
    if (AComponent == FWatched) {
      FWatched = nullptr;
      FEditor->ContainerGone();
    } else {
      // Any other removal is a control that ReloadTree asked to hear about, so the tree is rebuilt
      // without it.
      FEditor->ScheduleReload();
    }
  }
  void ComponentChanged(lcl::TComponent* C, std::string_view) override {
    // Notifications caused by the editor's own Change are skipped, because Change reloads the tree
    // itself; changes to non-controls never trigger a reload.
    if (!FEditor->FChanging && dynamic_cast<lcl::TControl*>(C)) FEditor->ScheduleReload();
  }

 private:
  // The dialog frees the watch in its destructor, so this pointer stays valid for the watch's
  // whole life.
  TfrmTabOrderEditor* FEditor;
  lcl::TComponent* FWatched = nullptr;
};

// { TfrmTabOrderEditor }

TfrmTabOrderEditor::TfrmTabOrderEditor(QWidget* Parent) : QDialog(Parent, Qt::Tool) {
  setObjectName(QStringLiteral("frmTabOrderEditor"));
  setWindowTitle(tr("Tab Order"));
  resize(360, 406);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto MakeAction = [this](const QString& Text, const char* Icon, const QKeySequence& Key,
                           const char* Name) {
    auto* A = new QAction(ResourceIcon(Icon), Text, this);
    A->setObjectName(QLatin1String(Name));
    A->setShortcut(Key);
    // WidgetWithChildrenShortcut makes Ctrl+Up and Ctrl+Down work while focus is anywhere in this
    // window, without catching them in other windows.
    A->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action is added to the dialog as well as the tool bar, so its shortcut context covers
    // the whole dialog.
    addAction(A);
    ToolBar1->addAction(A);
    return A;
  };
  actMoveUp =
      MakeAction(tr("Move Up"), "arrow_up", QKeySequence(Qt::CTRL | Qt::Key_Up), "actMoveUp");
  actMoveDown = MakeAction(tr("Move Down"), "arrow_down", QKeySequence(Qt::CTRL | Qt::Key_Down),
                           "actMoveDown");
  ToolBar1->addSeparator();
  actSortByPosition = MakeAction(tr("Sort by Position"), "", QKeySequence(), "actSortByPosition");
  actSortByPosition->setToolTip(
      tr("Order every container's controls top to bottom, then left "
         "to right"));
  Layout->addWidget(ToolBar1);

  tvControls = new QTreeWidget(this);
  tvControls->setObjectName(QStringLiteral("tvControls"));
  tvControls->setHeaderHidden(true);
  tvControls->setRootIsDecorated(true);
  Layout->addWidget(tvControls, 1);

  connect(actMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
  connect(actMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
  connect(actSortByPosition, &QAction::triggered, this, &TfrmTabOrderEditor::SortByPosition);
  connect(tvControls, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });

  // The watch is a TComponent without an owner, not a Qt child, so the destructor frees it by
  // hand.
  FWatch = new TContainerWatch(this);
  UpdateActions();
}

void TfrmTabOrderEditor::showEvent(QShowEvent* Event) {
  // Reloading on show catches up with every change ScheduleReload skipped while the window was
  // hidden.
  ReloadTree();
  QDialog::showEvent(Event);
}

TfrmTabOrderEditor::~TfrmTabOrderEditor() {
  FWatch->Free();
}

QString TfrmTabOrderEditor::ItemText(const lcl::TWinControl* Control) {
  // Shows the name and the current TabOrder, e.g. Edit1 (2).
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromStdString(Control->Name()))
      .arg(Control->TabOrder());
}

void TfrmTabOrderEditor::Edit(TComponentEditorDesigner* ADesigner, lcl::TWinControl* AContainer,
                              lcl::TControl* Current) {
  FContainer = AContainer;
  // Without a container there is nothing to change, so the designer is dropped too and Change
  // refuses to run.
  FDesigner = AContainer ? ADesigner : nullptr;
  lcl::TComponent* Root = FDesigner ? FDesigner->LookupRoot() : nullptr;
  FWatch->Watch(AContainer, Root);
  ReloadTree();
  // Current is preselected only when it is a windowed control shown in the tree.
  if (auto* W = dynamic_cast<lcl::TWinControl*>(Current))
    if (QTreeWidgetItem* It = ItemOf(W)) tvControls->setCurrentItem(It);
  // show, raise and activateWindow also bring an already open window to the front.
  show();
  raise();
  activateWindow();
}

void TfrmTabOrderEditor::ContainerGone() {
  FContainer = nullptr;
  FDesigner = nullptr;
  // Watching nothing drops the change listener and the container's free notification.
  FWatch->Watch(nullptr, nullptr);
  tvControls->clear();
  UpdateActions();
  hide();
}

void TfrmTabOrderEditor::ScheduleReload() {
  // A hidden window catches up when it is shown again.
  if (FReloadPending || !isVisible()) return;
  // The flag merges all notifications before the next event-loop turn into one reload. A timer
  // with this as context does not fire after the window is deleted.
  FReloadPending = true;
  QTimer::singleShot(0, this, [this] {
    FReloadPending = false;
    ReloadTree();
  });
}

void TfrmTabOrderEditor::ReloadTree() {
  // The chosen control stays chosen when it is still there.
  void* Chosen = tvControls->currentItem()
                     ? tvControls->currentItem()->data(0, Qt::UserRole).value<void*>()
                     : nullptr;
  tvControls->clear();
  if (!FContainer) {
    setWindowTitle(tr("Tab Order"));
    UpdateActions();
    return;
  }
  const QString Name = QString::fromStdString(FContainer->Name());
  setWindowTitle(tr("Tab Order of %1").arg(Name));
  auto* Top = new QTreeWidgetItem(tvControls, {Name});
  Top->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(FContainer)));
  AddChildren(Top, FContainer, 0);
  tvControls->expandAll();
  // A control deleted on the surface leaves the tree at once.
  for (QTreeWidgetItemIterator It(tvControls); *It; ++It)
    FWatch->FreeNotification(
        static_cast<lcl::TWinControl*>((*It)->data(0, Qt::UserRole).value<void*>()));
  // The old choice is compared as a pointer first, and restored only when it is still the
  // container or inside its subtree.
  if (Chosen && (Chosen == FContainer || Contains(FContainer, Chosen)))
    if (QTreeWidgetItem* It = ItemOf(static_cast<lcl::TWinControl*>(Chosen)))
      tvControls->setCurrentItem(It);
  UpdateActions();
}

lcl::TWinControl* TfrmTabOrderEditor::ControlOfItem(const QTreeWidgetItem* Item) const {
  // Null when there is no item or no container is being watched.
  if (!Item || !FContainer) return nullptr;
  void* P = Item->data(0, Qt::UserRole).value<void*>();
  // Looked up, never followed: the item may outlive its control by a moment.
  if (P == FContainer) return FContainer;
  return Contains(FContainer, P) ? static_cast<lcl::TWinControl*>(P) : nullptr;
}

QTreeWidgetItem* TfrmTabOrderEditor::ItemOf(const lcl::TWinControl* Control) const {
  // Linear search over all items by stored pointer; null when the control is not shown.
  for (QTreeWidgetItemIterator It(tvControls); *It; ++It)
    if ((*It)->data(0, Qt::UserRole).value<void*>() == Control) return *It;
  return nullptr;
}

void TfrmTabOrderEditor::UpdateActions() {
  QTreeWidgetItem* It = tvControls->currentItem();
  QTreeWidgetItem* Parent = It ? It->parent() : nullptr;
  // The container's top item has no parent, so both move actions stay off for it. For a child,
  // index 0 cannot move up and the last cannot move down; with three siblings, index 1 enables
  // both.
  const int Index = Parent ? Parent->indexOfChild(It) : -1;
  actMoveUp->setEnabled(Parent && Index > 0);
  actMoveDown->setEnabled(Parent && Index >= 0 && Index < Parent->childCount() - 1);
  actSortByPosition->setEnabled(FContainer != nullptr);
}

bool TfrmTabOrderEditor::Change(const QString& Caption, const std::function<void()>& Fn) {
  if (!FContainer) return false;
  // FChanging makes ComponentChanged ignore the notifications Fn causes; the tree is instead
  // reloaded once afterwards.
  FChanging = true;
  try {
    // The undo step lives only inside the try block, so it has ended before either ReloadTree
    // below; an exception destroys it while unwinding.
    TEditorUndoStep Step(FDesigner, Caption.toStdString());
    Fn();
  } catch (const std::exception& Ex) {
    // The flag is reset before reloading, on the error path as on success.
    FChanging = false;
    ReloadTree();
    EditorDialogs().ShowError(this, QString::fromUtf8(Ex.what()));
    return false;
  }
  FChanging = false;
  ReloadTree();
  return true;
}

void TfrmTabOrderEditor::MoveSelected(int Delta) {
  lcl::TWinControl* W = ControlOfItem(tvControls->currentItem());
  // The container itself and a control without a parent have no siblings to swap with.
  if (!W || W == FContainer || !W->Parent()) return;
  const auto& Tabs = W->Parent()->TabList();
  // TabOrder serves as the control's index in its parent's TabList. Moving index 2 down needs a
  // sibling at index 3, or nothing happens.
  const int From = W->TabOrder();
  const int To = From + Delta;
  if (From < 0 || To < 0 || To >= int(Tabs.size())) return;
  // Other is the sibling at the target index. It is announced as changing too, since setting W's
  // TabOrder shifts it.
  lcl::TWinControl* Other = Tabs[size_t(To)];
  Change(Delta < 0 ? tr("Move Tab Order Up") : tr("Move Tab Order Down"), [&] {
    if (FDesigner) {
      FDesigner->EditorWillChange(W);
      FDesigner->EditorWillChange(Other);
    }
    lcl::SetOrdProp(W, "TabOrder", To);
  });
}

void TfrmTabOrderEditor::SortByPosition() {
  if (!FContainer) return;
  std::vector<lcl::TWinControl*> All;
  // All holds the container and every nested container with tab children, collected before any
  // change.
  Containers(FContainer, All);
  Change(tr("Sort Tab Order"), [&] {
    for (lcl::TWinControl* C : All) {
      std::vector<lcl::TWinControl*> Sorted = C->TabList();
      // stable_sort orders by Top, then Left, so controls at equal positions keep their current
      // relative order.
      std::stable_sort(Sorted.begin(), Sorted.end(),
                       [](const lcl::TWinControl* A, const lcl::TWinControl* B) {
                         if (A->Top() != B->Top()) return A->Top() < B->Top();
                         return A->Left() < B->Left();
                       });
      // Containers already in order are skipped, so they are neither announced nor changed.
      if (Sorted == C->TabList()) continue;
      if (FDesigner)
        for (lcl::TWinControl* W : Sorted) FDesigner->EditorWillChange(W);
      // Placing the first, then the second... leaves each one where it goes.
      for (size_t I = 0; I < Sorted.size(); ++I) lcl::SetOrdProp(Sorted[I], "TabOrder", int(I));
    }
  });
}

// { the window and the component editor }

bool IsTabOrderContainer(const lcl::TComponent* AComponent) {
  auto* W = dynamic_cast<const lcl::TWinControl*>(AComponent);
  // A windowed control that accepts children counts as a container.
  return W && (W->ControlStyle() & lcl::csAcceptsControls);
}

lcl::TWinControl* TabOrderContainerOf(lcl::TComponent* ASelected) {
  auto* C = dynamic_cast<lcl::TControl*>(ASelected);
  if (!C) return nullptr;
  // A parentless control is its own container when it is windowed; a parentless non-windowed
  // control gives null.
  if (!C->Parent()) return dynamic_cast<lcl::TWinControl*>(C);
  return C->Parent();
}

TfrmTabOrderEditor* TabOrderEditor() {
  // Null until the window is created, and again after it is deleted.
  return GEditor.data();
}

TfrmTabOrderEditor* CreateTabOrderEditor(QWidget* Parent) {
  // At most one window exists; later calls return it and ignore Parent.
  if (!GEditor) GEditor = new TfrmTabOrderEditor(Parent);
  return GEditor.data();
}

void ShowTabOrderEditor(TComponentEditorDesigner* ADesigner, lcl::TWinControl* AContainer,
                        lcl::TControl* Current) {
  if (!AContainer) return;
  // Made at start-up with the main window as its parent; one made late
  // belongs to the window the user works in.
  if (!GEditor) CreateTabOrderEditor(QApplication::activeWindow());
  GEditor->Edit(ADesigner, AContainer, Current);
}

void RegisterTabOrderEditors() {
  // TabOrder on every TControl gets the editor that combines an integer field with a button.
  RegisterPropertyEditor("TTabOrder", "TControl", "TabOrder",
                         [](TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                            const lcl::TPropInfo* Prop, std::string ParentPath) {
                           return std::make_unique<TTabOrderPropEditor>(
                               Hook, std::move(Targets), Prop, std::move(ParentPath));
                         });
  auto Make = [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TTabOrderComponentEditor>(C, D);
  };
  // Only containers that no other editor claims: page controls, their tab
  // sheets and tool bars have editors of their own (the Edit menu still
  // reaches the tab order there).
  for (const char* Name : {"TPanel", "TGroupBox", "TScrollBox", "TForm", "TFrame", "TFlowPanel"})
    RegisterComponentEditor(Name, Make);
}
