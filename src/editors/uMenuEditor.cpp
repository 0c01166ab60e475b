/*
 * Implements the menu editor: a single tool window that lists a TMenu's items as a tree, plus the
 * component editor verb that opens it. ShowMenuEditor creates the window on first use, then Open
 * binds it to one menu, its owner and its designer. Open also sets up a free-notification watch on
 * the menu and a change listener on the owner, then builds the tree. Each node carries a raw
 * TMenuItem pointer, and ItemOf checks it against the live menu before any use. Edits run through
 * Change as one undo step and rebuild the tree. Outside changes arrive through ComponentChanged
 * and trigger a deferred reload, while FLoading and FChanging keep the window's own updates from
 * feeding back into these handlers.
 */
#include "uMenuEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "ideintf/propedits.h"
#include "lcl/forms.h"
#include "lcl/menus.h"
#include "lcl/sysutils.h"
#include "uEditorDialogs.h"

using lcl::TMenu;
using lcl::TMenuItem;

namespace {

// A function-local QPointer clears itself when the window is deleted, so MenuEditor() then returns
// null rather than a dangling pointer.
QPointer<TfrmMenuEditor>& Instance() {
  static QPointer<TfrmMenuEditor> P;
  return P;
}

// A missing resource yields an empty icon rather than an error; the action still shows its
// caption.
QIcon ResourceIcon(const char* Name) {
  const QString Path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name));
  return QFile::exists(Path) ? QIcon(Path) : QIcon();
}

// Passing the size explicitly converts exactly S's bytes as UTF-8, including any embedded NULs.
QString Text(const std::string& S) {
  return QString::fromUtf8(S.data(), qsizetype(S.size()));
}

// Depth-first search of the whole subtree, not only direct children; its cost grows with the item
// count on every node lookup.
bool Contains(const TMenuItem* Parent, const TMenuItem* Item) {
  for (int I = 0; I < Parent->Count(); ++I)
    if (Parent->Items(I) == Item || Contains(Parent->Items(I), Item)) return true;
  return false;
}

}  // namespace

// Hears the edited menu's destruction (deleted on the surface, its design
// closed) through its free notification.
class TfrmMenuEditor::TMenuWatch : public lcl::TComponent {
 public:
  // Has no owner component. FreeNotification makes Watched report its destruction to Notification
  // as opRemove.
  TMenuWatch(TfrmMenuEditor* Editor, lcl::TComponent* Watched)
      : lcl::TComponent(nullptr), FEditor(Editor), FWatched(Watched) {
    FreeNotification(Watched);
  }
  // Unregisters only while the menu still exists; after opRemove FWatched is null, so the freed
  // menu is never touched.
  ~TMenuWatch() override {
    if (FWatched) RemoveFreeNotification(FWatched);
  }
  // FWatched is cleared before MenuGone, so the later destructor skips RemoveFreeNotification on a
  // freed component.
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override {
    lcl::TComponent::Notification(AComponent, Operation);
    if (Operation == lcl::TOperation::opRemove && AComponent == FWatched) {
      FWatched = nullptr;
      FEditor->MenuGone();
    }
  }

 private:
  TfrmMenuEditor* FEditor;
  lcl::TComponent* FWatched;
};

// { TMenuComponentEditor }

void TMenuComponentEditor::Edit() {
  // The component is passed unchecked; ShowMenuEditor ignores anything that is not a TMenu.
  ShowMenuEditor(Designer(), Component());
}

void TMenuComponentEditor::ExecuteVerb(int Index) {
  // Only verb 0 exists, matching GetVerbCount; other indexes do nothing.
  if (Index == 0) Edit();
}

std::string TMenuComponentEditor::GetVerb(int Index) {
  return Index == 0 ? TfrmMenuEditor::tr("Menu Editor").toStdString() : std::string();
}

// { TfrmMenuEditor }

TfrmMenuEditor::TfrmMenuEditor(QWidget* Parent)
    : QDialog(Parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmMenuEditor"));
  setWindowTitle(tr("Menu Editor"));
  resize(619, 389);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  Layout->addWidget(ToolBar1);
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  TreeView1->setRootIsDecorated(true);
  TreeView1->setDragEnabled(false);
  TreeView1->setAcceptDrops(false);
  TreeView1->setDragDropMode(QAbstractItemView::NoDragDrop);
  // F2 or a click on the already selected node starts inline caption editing; the result arrives
  // through itemChanged in NodeRenamed.
  TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // Routes the tree's key events to eventFilter, which stands in for the actions' shortcuts.
  TreeView1->installEventFilter(this);
  Layout->addWidget(TreeView1, 1);

  // Actions are never given shortcuts. Keyed ones are recorded in FKeys for eventFilter, and the
  // key is only shown in the tooltip, e.g. "Add (Ins)".
  auto Make = [this](const QString& Caption, const QString& Hint, const char* Icon,
                     const QKeySequence& Key, const char* Name) {
    auto* A = new QAction(ResourceIcon(Icon), Caption, this);
    A->setObjectName(QLatin1String(Name));
    if (!Key.isEmpty()) FKeys.emplace_back(Key, A);
    const QString Tip = Hint.isEmpty() ? Caption : Hint;
    A->setToolTip(Key.isEmpty()
                      ? Tip
                      : QStringLiteral("%1 (%2)").arg(Tip, Key.toString(QKeySequence::NativeText)));
    A->setStatusTip(Hint);
    addAction(A);
    return A;
  };
  actAdd =
      Make(tr("Add"), tr("Add a new TMenuItem"), "laz_add", QKeySequence(Qt::Key_Insert), "actAdd");
  actDelete = Make(tr("Delete"), tr("Delete Selection"), "laz_delete", QKeySequence(Qt::Key_Delete),
                   "actDelete");
  actAddSp = Make(tr("Add Splitter"), tr("Add a menu splitter"), "add_sep_below",
                  QKeySequence(Qt::CTRL | Qt::Key_Minus), "actAddSp");
  // Copy and Paste use the platform's standard key sequences, resolved when matched.
  actCopy = Make(tr("Copy"), QString(), "laz_copy", QKeySequence::Copy, "actCopy");
  actPaste = Make(tr("Paste"), QString(), "laz_paste", QKeySequence::Paste, "actPaste");
  actUp = Make(tr("Move Up"), tr("Move current menu item up"), "arrow_up",
               QKeySequence(Qt::CTRL | Qt::Key_Up), "actUp");
  actDown = Make(tr("Move Down"), tr("Move current menu item down"), "arrow_down",
                 QKeySequence(Qt::CTRL | Qt::Key_Down), "actDown");
  actLeft = Make(tr("Move Left"), tr("Move current menu item left"), "arrow_left",
                 QKeySequence(Qt::CTRL | Qt::Key_Left), "actLeft");
  actRight = Make(tr("Move Right"), tr("Move current menu item right"), "arrow_right",
                  QKeySequence(Qt::CTRL | Qt::Key_Right), "actRight");

  ToolBar1->addAction(actAdd);
  ToolBar1->addAction(actDelete);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actAddSp);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actCopy);
  ToolBar1->addAction(actPaste);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actUp);
  ToolBar1->addAction(actDown);
  ToolBar1->addAction(actLeft);
  ToolBar1->addAction(actRight);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(actAdd);
  PopupMenu1->addAction(actAddSp);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(actDown);
  PopupMenu1->addAction(actUp);
  PopupMenu1->addAction(actLeft);
  PopupMenu1->addAction(actRight);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(actCopy);
  PopupMenu1->addAction(actPaste);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(actDelete);

  // An empty caption makes a plain item; the caption "-" makes a splitter.
  connect(actAdd, &QAction::triggered, this, [this] { AddItem({}); });
  connect(actAddSp, &QAction::triggered, this, [this] { AddItem("-"); });
  connect(actDelete, &QAction::triggered, this, &TfrmMenuEditor::DeleteCurrent);
  connect(actUp, &QAction::triggered, this, [this] { MoveCurrent(-1); });
  connect(actDown, &QAction::triggered, this, [this] { MoveCurrent(1); });
  connect(actLeft, &QAction::triggered, this, &TfrmMenuEditor::MoveLeft);
  connect(actRight, &QAction::triggered, this, &TfrmMenuEditor::MoveRight);
  connect(actCopy, &QAction::triggered, this, &TfrmMenuEditor::CopyCurrent);
  connect(actPaste, &QAction::triggered, this, &TfrmMenuEditor::Paste);
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { NodeSelected(); });
  connect(TreeView1, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* Node) { NodeRenamed(Node); });
  // Right-clicking a node makes it current first, so the actions apply to it; clicking empty space
  // keeps the current node. Actions are refreshed before the popup shows.
  connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    if (QTreeWidgetItem* Node = TreeView1->itemAt(P)) TreeView1->setCurrentItem(Node);
    UpdateActions();
    PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(P));
  });
  // Re-runs UpdateActions whenever the clipboard content changes.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          &TfrmMenuEditor::UpdateActions);
  UpdateActions();
}

TfrmMenuEditor::~TfrmMenuEditor() {
  // The hook handlers are removed here too, in case the window is destroyed without hideEvent
  // running.
  Detach();
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->RemoveAllHandlersForObject(this);
}

// Frees the watch, which unregisters its free notification, and drops all references to the
// previous menu; Open calls this before rebinding.
void TfrmMenuEditor::Detach() {
  lcl::RemoveChangeListeners(this);
  if (FWatch) FWatch->Free();
  FWatch = nullptr;
  FMenu = nullptr;
  FItemOwner = nullptr;
  FDesigner = nullptr;
}

// Runs inside the watch's Notification, so it must not free the watch.
void TfrmMenuEditor::MenuGone() {
  // The watch is telling us: it is freed on the next Open or with the window.
  lcl::RemoveChangeListeners(this);
  FMenu = nullptr;
  FItemOwner = nullptr;
  FDesigner = nullptr;
  // FLoading makes the signals fired by clear() a no-op in NodeSelected and NodeRenamed.
  FLoading = true;
  TreeView1->clear();
  FLoading = false;
  setWindowTitle(tr("Menu Editor"));
  UpdateActions();
  hide();
}

void TfrmMenuEditor::Open(TComponentEditorDesigner* ADesigner, TMenu* AMenu) {
  // A null menu leaves the current binding and window untouched.
  if (!AMenu) return;
  Detach();
  FMenu = AMenu;
  FItemOwner = AMenu->Owner();
  FDesigner = ADesigner;
  FWatch = new TMenuWatch(this, AMenu);
  // Listening on the owner lets undo, redo and inspector edits of its items reach
  // ComponentChanged.
  if (FItemOwner) lcl::AddChangeListener(this, FItemOwner, this);
  FLoading = true;
  // ReloadTree reads the collapsed nodes and selection from the existing tree, so clearing first
  // stops state from the previous menu carrying over.
  TreeView1->clear();  // a fresh load: expanded, "<Root>" current
  FLoading = false;
  ReloadTree();
  // Centres on the parent's window only the first time; later opens keep wherever the user moved
  // it.
  if (!FPlaced && parentWidget()) {
    const QRect Area = parentWidget()->window()->frameGeometry();
    move(Area.center() - rect().center());
  }
  FPlaced = true;
  show();
  raise();
  activateWindow();
}

// Accepting ShortcutOverride stops Qt treating the key as a shortcut and delivers it as a
// KeyPress. The KeyPress then triggers the matching action only if enabled, e.g. Ctrl+Up runs
// actUp. A matching key is consumed even when its action is disabled.
bool TfrmMenuEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // The editor's keys work on the tree. A tool window's shortcuts count as
  // its main window's, whose Delete and Copy would clash, so no shortcuts.
  if (Watched == TreeView1 &&
      (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress)) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    const QKeySequence Seq(Key->keyCombination());
    for (const auto& [K, A] : FKeys)
      if (K.matches(Seq) == QKeySequence::ExactMatch) {
        Event->accept();
        if (Event->type() == QEvent::KeyPress && A->isEnabled()) A->trigger();
        return true;
      }
  }
  return QDialog::eventFilter(Watched, Event);
}

// Removing first keeps repeated shows from registering the refresh handler twice.
void TfrmMenuEditor::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) {
    Hook->RemoveAllHandlersForObject(this);
    Hook->AddHandlerRefreshPropertyValues(this, [this] { RefreshSelectedNode(); });
  }
}

void TfrmMenuEditor::hideEvent(QHideEvent* Event) {
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->RemoveAllHandlersForObject(this);
  QDialog::hideEvent(Event);
}

// FDesigner may already be freed, so it is only compared by address with the root's current
// designer. An owner that is not a TControl skips this check.
TComponentEditorDesigner* TfrmMenuEditor::LiveDesigner() const {
  if (!FMenu || !FDesigner) return nullptr;
  // A closed tab frees its designer before its form: compare, never call.
  if (auto* Root = dynamic_cast<lcl::TControl*>(FItemOwner))
    if (lcl::FindRootDesigner(Root) != static_cast<lcl::TIDesigner*>(FDesigner)) return nullptr;
  return FDesigner;
}

bool TfrmMenuEditor::IsLiveItem(const TMenuItem* Item) const {
  return Item && FMenu && Contains(FMenu->Items(), Item);
}

// "<Root>" stores no pointer and yields null. A pointer to an item since deleted fails IsLiveItem
// and yields null too.
TMenuItem* TfrmMenuEditor::ItemOf(const QTreeWidgetItem* Node) const {
  if (!Node) return nullptr;
  auto* Item = static_cast<TMenuItem*>(Node->data(0, Qt::UserRole).value<void*>());
  return IsLiveItem(Item) ? Item : nullptr;
}

// Linear walk over every node, comparing stored pointers.
QTreeWidgetItem* TfrmMenuEditor::NodeOf(const TMenuItem* Item) const {
  if (!Item) return nullptr;
  for (QTreeWidgetItemIterator It(TreeView1); *It; ++It)
    if ((*It)->data(0, Qt::UserRole).value<void*>() == Item) return *It;
  return nullptr;
}

// Top-level item 0, which is "<Root>" after ReloadTree; null when the tree is empty.
QTreeWidgetItem* TfrmMenuEditor::RootNode() const {
  return TreeView1->topLevelItem(0);
}

TMenuItem* TfrmMenuEditor::CurrentItem() const {
  return ItemOf(TreeView1->currentItem());
}

// Children are loaded before setExpanded so the node is expanded with its contents. Every node
// starts expanded unless its item is listed in Collapsed.
void TfrmMenuEditor::LoadItems(TMenuItem* Parent, QTreeWidgetItem* ParentNode,
                               const std::vector<const TMenuItem*>& Collapsed) {
  for (int I = 0; I < Parent->Count(); ++I) {
    TMenuItem* Item = Parent->Items(I);
    auto* Node = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(TreeView1);
    Node->setText(0, Text(Item->Caption()));
    Node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(Item)));
    Node->setFlags(Node->flags() | Qt::ItemIsEditable);
    LoadItems(Item, Node, Collapsed);
    Node->setExpanded(std::find(Collapsed.begin(), Collapsed.end(), Item) == Collapsed.end());
  }
}

// Selection and collapsed items are captured before clear(). ItemOf drops items that no longer
// exist, and only nodes with children count as collapsed.
void TfrmMenuEditor::ReloadTree() {
  TMenuItem* Selected = CurrentItem();
  std::vector<const TMenuItem*> Collapsed;
  for (QTreeWidgetItemIterator It(TreeView1); *It; ++It)
    if (!(*It)->isExpanded() && (*It)->childCount() > 0)
      if (TMenuItem* Item = ItemOf(*It)) Collapsed.push_back(Item);
  // Building and selecting under FLoading keeps itemChanged from renaming items. It also keeps
  // currentItemChanged from pushing the selection to the designer.
  FLoading = true;
  TreeView1->clear();
  if (FMenu) {
    setWindowTitle(Text(FMenu->Name()) + QStringLiteral(".Items"));
    auto* Root = new QTreeWidgetItem(TreeView1);
    Root->setText(0, QStringLiteral("<Root>"));
    Root->setFlags(Root->flags() & ~Qt::ItemIsEditable);
    LoadItems(FMenu->Items(), nullptr, Collapsed);
    QTreeWidgetItem* Node = NodeOf(Selected);
    // Falls back to "<Root>" when the previously selected item is gone.
    TreeView1->setCurrentItem(Node ? Node : Root);
  }
  FLoading = false;
  UpdateActions();
}

// Coalesces bursts of notifications, e.g. five item changes from one undo, into a single reload on
// the next event-loop turn.
void TfrmMenuEditor::ScheduleReload() {
  if (FReloadPending) return;
  FReloadPending = true;
  QTimer::singleShot(0, this, [this] {
    FReloadPending = false;
    ReloadTree();
  });
}

void TfrmMenuEditor::ComponentChanged(lcl::TComponent* AComponent, std::string_view) {
  // Undo, redo and the inspector change items behind the tree's back.
  if (FChanging || FLoading) return;
  // During Change the tree is reloaded afterwards anyway, so these notifications are skipped.
  if (AComponent == FMenu || dynamic_cast<TMenuItem*>(AComponent)) ScheduleReload();
}

// Called through the design hook when property values refresh. It rewrites only the current node's
// caption, under FLoading so itemChanged does not feed the text back.
void TfrmMenuEditor::RefreshSelectedNode() {
  QTreeWidgetItem* Node = TreeView1->currentItem();
  TMenuItem* Item = ItemOf(Node);
  if (!Item) return;
  FLoading = true;
  Node->setText(0, Text(Item->Caption()));
  FLoading = false;
}

void TfrmMenuEditor::SelectNode(QTreeWidgetItem* Node) {
  if (Node) TreeView1->setCurrentItem(Node);
}

void TfrmMenuEditor::NodeSelected() {
  if (FLoading) return;
  UpdateActions();
  TMenuItem* Item = CurrentItem();
  // Selecting "<Root>" or a dead item changes nothing in the designer.
  if (TComponentEditorDesigner* D = LiveDesigner(); D && Item) D->SelectPersistents({Item});
}

void TfrmMenuEditor::NodeRenamed(QTreeWidgetItem* Node) {
  if (FLoading) return;
  TMenuItem* Item = ItemOf(Node);
  if (!Item) return;
  const std::string NewCaption = Node->text(0).toStdString();
  if (NewCaption == Item->Caption()) return;
  // The label editor is still closing: rebuild the tree once it is gone.
  QTimer::singleShot(0, this, [this, Item, NewCaption] {
    if (!IsLiveItem(Item) || NewCaption == Item->Caption()) return;
    Change("Caption", [&](TComponentEditorDesigner* D) {
      // Called inside the undo step and before the caption is set.
      D->EditorWillChange(Item);
      Item->SetCaption(NewCaption);
    });
  });
}

bool TfrmMenuEditor::Change(const char* Caption,
                            const std::function<void(TComponentEditorDesigner*)>& Fn) {
  TComponentEditorDesigner* D = LiveDesigner();
  // With no live designer nothing runs and the tree is not reloaded.
  if (!D) return false;
  FChanging = true;
  QString Error;
  try {
    // The step's scope ends with the try block, so it closes before the reload, even when Fn
    // throws.
    TEditorUndoStep Step(D, Caption);
    Fn(D);
  } catch (const std::exception& E) {
    Error = QString::fromUtf8(E.what());
  }
  FChanging = false;
  // Reloads on failure too, so the tree shows whatever state the design is left in.
  ReloadTree();
  if (!Error.isEmpty()) EditorDialogs().ShowError(this, Error);
  return Error.isEmpty();
}

// { the application's window }

TfrmMenuEditor* MenuEditor() {
  return Instance();
}

TfrmMenuEditor* CreateMenuEditor(QWidget* Parent) {
  // Parent matters only on first creation; later calls return the existing window.
  if (!Instance()) Instance() = new TfrmMenuEditor(Parent);
  return Instance();
}

void ShowMenuEditor(TComponentEditorDesigner* ADesigner, lcl::TComponent* AComponent) {
  auto* Menu = dynamic_cast<TMenu*>(AComponent);
  if (!Menu) return;
  if (!Instance()) {
    QWidget* Parent = QApplication::activeWindow();
    CreateMenuEditor(Parent);
    // Without a parent, nothing would delete the window, so it is deleted when the application
    // quits.
    if (!Parent)
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, Instance(), &QObject::deleteLater);
  }
  Instance()->Open(ADesigner, Menu);
}

void RegisterMenuEditors() {
  // Makes the editor for components of class "TMenu".
  RegisterComponentEditor("TMenu", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TMenuComponentEditor>(C, D);
  });
}
