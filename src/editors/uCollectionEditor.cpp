/*
 * Runs one tool window per component collection property: it lists the collection's items, and
 * Add, Delete and the two moves change the collection as one undo step each through the hook's
 * ChangeComponents. The rows selected in the list are passed to the hook as the inspector
 * selection. OpenEditors records every live window, so that FindCollectionEditor reuses the window
 * for the same owner and property path. TOwnerWatch closes the window when the owner is freed, and
 * the hook's refresh handler and window activation rebuild the list. Detach must run before a
 * window goes, so that neither the registry nor the hook keeps a pointer to it.
 */
#include "uCollectionEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "ideintf/propedits.h"
#include "lcl/classes.h"
#include "lcl/collection.h"
#include "lcl/typinfo.h"
#include "uEditorDialogs.h"

namespace {

// The constructor adds each window and Detach removes it; FindCollectionEditor and
// CloseCollectionEditors only read it.
std::vector<TfrmCollectionEditor*>& OpenEditors() {
  static std::vector<TfrmCollectionEditor*> List;
  return List;
}

// A missing resource gives an empty icon, so the toolbar button shows only its text.
QIcon ResourceIcon(const char* Name) {
  const QString Path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name));
  return QFile::exists(Path) ? QIcon(Path) : QIcon();
}

// True when Root is C itself or any owner up C's chain; a null C gives false.
bool IsOwnedBy(const lcl::TComponent* C, const lcl::TComponent* Root) {
  for (; C; C = C->Owner())
    if (C == Root) return true;
  return false;
}

}  // namespace

// Hears the owner component's destruction through its free notification.
class TfrmCollectionEditor::TOwnerWatch : public lcl::TComponent {
 public:
  // The free notification makes Watched call Notification with opRemove when it is destroyed.
  TOwnerWatch(TfrmCollectionEditor* Editor, lcl::TComponent* Watched)
      : lcl::TComponent(nullptr), FEditor(Editor), FWatched(Watched) {
    FreeNotification(Watched);
  }
  // FWatched is null once the owner has gone, so a freed component is never unregistered.
  ~TOwnerWatch() override {
    if (FWatched) RemoveFreeNotification(FWatched);
  }
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override {
    lcl::TComponent::Notification(AComponent, Operation);
    if (Operation == lcl::TOperation::opRemove && AComponent == FWatched) {
      // Cleared before OwnerGone so that the destructor, which runs once the window is deleted,
      // skips RemoveFreeNotification.
      FWatched = nullptr;
      FEditor->OwnerGone();
    }
  }

 private:
  TfrmCollectionEditor* FEditor;
  lcl::TComponent* FWatched;
};

// { TfrmCollectionEditor }

TfrmCollectionEditor::TfrmCollectionEditor(QWidget* Parent, TPropertyEditorHook* Hook,
                                           lcl::TComponent* Owner, lcl::TCollection* Collection,
                                           const std::string& PropPath)
    : QWidget(Parent, Qt::Tool),
      FHook(Hook),
      FOwner(Owner),
      FCollection(Collection),
      FPropPath(PropPath) {
  setObjectName(QStringLiteral("frmCollectionEditor"));
  // Closing deletes the window, and its destructor frees the watch.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Editing %1").arg(TargetName()));

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  tbrActions = new QToolBar(this);
  tbrActions->setObjectName(QStringLiteral("tbrActions"));
  tbrActions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Each action is added to the window as well as the toolbar, and WidgetWithChildrenShortcut
  // makes its key work while focus is anywhere inside this window.
  auto MakeAction = [this](const QString& Text, const char* Icon, const QKeySequence& Key,
                           const char* Name) {
    auto* A = new QAction(ResourceIcon(Icon), Text, this);
    A->setObjectName(QLatin1String(Name));
    A->setShortcut(Key);
    A->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A->setToolTip(QStringLiteral("%1 (%2)").arg(Text, Key.toString(QKeySequence::NativeText)));
    addAction(A);
    tbrActions->addAction(A);
    return A;
  };
  actAdd = MakeAction(tr("Add"), "laz_add", QKeySequence(Qt::Key_Insert), "actAdd");
  actDelete = MakeAction(tr("Delete"), "laz_delete", QKeySequence(Qt::Key_Delete), "actDelete");
  tbrActions->addSeparator();
  actMoveUp =
      MakeAction(tr("Move Up"), "arrow_up", QKeySequence(Qt::CTRL | Qt::Key_Up), "actMoveUp");
  actMoveDown = MakeAction(tr("Move Down"), "arrow_down", QKeySequence(Qt::CTRL | Qt::Key_Down),
                           "actMoveDown");
  Layout->addWidget(tbrActions);

  lstItems = new QListWidget(this);
  lstItems->setObjectName(QStringLiteral("lstItems"));
  // Several rows may be chosen; Delete and both moves act on all of them.
  lstItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // eventFilter sees the list's key presses before the list does.
  lstItems->installEventFilter(this);
  Layout->addWidget(lstItems, 1);

  connect(actAdd, &QAction::triggered, this, &TfrmCollectionEditor::AddItem);
  connect(actDelete, &QAction::triggered, this, &TfrmCollectionEditor::DeleteSelected);
  connect(actMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
  connect(actMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
  connect(lstItems, &QListWidget::itemSelectionChanged, this,
          &TfrmCollectionEditor::SelectionChanged);

  FWatch = new TOwnerWatch(this, Owner);
  // The handler is registered under this object, so RemoveAllHandlersForObject in Detach removes
  // it.
  FHook->AddHandlerRefreshPropertyValues(this, [this] { RefreshList(); });
  OpenEditors().push_back(this);
  resize(320, 400);
  RefreshList();
}

// Running Detach a second time after closeEvent does nothing: the entry is already erased and
// FHook is already null.
TfrmCollectionEditor::~TfrmCollectionEditor() {
  Detach();
  FWatch->Free();
}

void TfrmCollectionEditor::Detach() {
  std::erase(OpenEditors(), this);
  if (FHook) FHook->RemoveAllHandlersForObject(this);
  FHook = nullptr;
}

// For example, owner "StatusBar1" and path "Panels" give "StatusBar1.Panels"; with the owner gone
// the result is ".Panels".
QString TfrmCollectionEditor::TargetName() const {
  return QStringLiteral("%1.%2").arg(FOwner ? QString::fromStdString(FOwner->Name()) : QString(),
                                     QString::fromStdString(FPropPath));
}

// The first non-empty property in Names wins, and DisplayName is the fallback; an item at index 2
// captioned "Open\nFile" shows as "2 - Open File".
QString TfrmCollectionEditor::ItemText(const lcl::TCollectionItem* Item) {
  // What the platform's items show as their display name, in the order
  // the item classes have them.
  static constexpr std::string_view Names[] = {"DisplayName", "Caption", "Title.Caption", "Text"};
  std::string Text;
  for (std::string_view N : Names) {
    Text = lcl::GetStrProp(Item, N);
    if (!Text.empty()) break;
  }
  if (Text.empty()) Text = Item->DisplayName();
  // One row per item: a caption's line breaks would make a row of several lines.
  QString S = QString::fromStdString(Text);
  S.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return QStringLiteral("%1 - %2").arg(Item->Index()).arg(S);
}

// The guard at the start of every edit: it gives false once detached or once the owner has gone.
bool TfrmCollectionEditor::StillEditable() {
  if (!FHook || !FOwner || !FCollection) return false;
  if (!IsOwnedBy(FOwner, FHook->LookupRoot())) {
    // Another design is shown, or the owner moved out of this one.
    close();
    return false;
  }
  return true;
}

void TfrmCollectionEditor::RefreshList() {
  if (!StillEditable()) return;
  setWindowTitle(tr("Editing %1").arg(TargetName()));  // the owner may have been renamed
  // An undo may have put a different collection object in the property.
  if (auto* C = dynamic_cast<lcl::TCollection*>(lcl::GetObjectProp(FOwner, FPropPath)))
    FCollection = C;
  // The chosen items are kept by the pointer stored in each row, so the selection follows items
  // that moved; rows past the count are skipped.
  std::vector<const lcl::TCollectionItem*> Chosen;
  for (int Row : SelectedRows())
    if (Row < lstItems->count())
      Chosen.push_back(static_cast<const lcl::TCollectionItem*>(
          lstItems->item(Row)->data(Qt::UserRole).value<void*>()));
  // Rows are reused: the list is trimmed or padded to Count, and then every row's text and item
  // pointer are rewritten. FFilling stops the selection signals from passing a half-built
  // selection to the inspector.
  FFilling = true;
  const int Count = FCollection->Count();
  while (lstItems->count() > Count) delete lstItems->takeItem(lstItems->count() - 1);
  while (lstItems->count() < Count) lstItems->addItem(QString());
  for (int I = 0; I < Count; ++I) {
    lcl::TCollectionItem* Item = FCollection->Items(I);
    QListWidgetItem* Row = lstItems->item(I);
    Row->setText(ItemText(Item));
    Row->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(Item)));
    // Only items that still exist are chosen again; a deleted item matches no row.
    Row->setSelected(std::find(Chosen.begin(), Chosen.end(), Item) != Chosen.end());
  }
  FFilling = false;
  UpdateActions();
}

bool TfrmCollectionEditor::Change(const QString& Caption, const std::function<void()>& Fn) {
  try {
    // The owner is named as the changed component and Fn runs inside the step. An exception is
    // shown and the list is rebuilt from the design, and the result is then false.
    FHook->ChangeComponents(Caption.toStdString(), {FOwner}, Fn);
    return true;
  } catch (const std::exception& E) {
    EditorDialogs().ShowError(this, QString::fromUtf8(E.what()));
    RefreshList();
    return false;
  }
}

void TfrmCollectionEditor::AddItem() {
  if (!StillEditable()) return;
  // Change can lead to refreshes or closes that delete this window, so Self is checked before any
  // member is touched afterwards.
  QPointer<TfrmCollectionEditor> Self(this);
  if (!Change(tr("Add to %1").arg(TargetName()),
              [this] {
                // A status bar shows its panels only once it is no longer a
                // simple one: the first panel added switches it over, or
                // what the user builds would show nowhere, nor in the program.
                if (FPropPath == "Panels" && FCollection->Count() == 0 && FOwner &&
                    FOwner->InheritsFrom("TStatusBar") && lcl::GetBoolProp(FOwner, "SimplePanel"))
                  lcl::SetOrdProp(FOwner, "SimplePanel", 0);
                FCollection->Add();
              }) ||
      !Self)
    return;
  if (!StillEditable()) return;
  // Add appends, so the new item is the last row.
  SelectRows({FCollection->Count() - 1});
}

void TfrmCollectionEditor::DeleteSelected() {
  if (!StillEditable()) return;
  std::vector<int> Rows = SelectedRows();
  if (Rows.empty()) return;
  // The inspector lets go of the items before they go.
  FHook->SetSelection({FOwner});
  QPointer<TfrmCollectionEditor> Self(this);
  // SelectedRows is in ascending order, so First is the lowest chosen row.
  const int First = Rows.front();
  if (!Change(Rows.size() == 1 ? tr("Delete item") : tr("Delete items"),
              [this, Rows] {
                FCollection->BeginUpdate();
                // Deleted from the highest row down so that the lower indices still point at their
                // items; for rows 1 and 3, row 3 goes first, then row 1.
                for (auto It = Rows.rbegin(); It != Rows.rend(); ++It)
                  if (*It < FCollection->Count()) FCollection->Delete(*It);
                FCollection->EndUpdate();
              }) ||
      !Self || !StillEditable())
    return;
  // The item now in the first one's place, else the last.
  if (FCollection->Count() > 0) SelectRows({std::min(First, FCollection->Count() - 1)});
}

void TfrmCollectionEditor::MoveSelected(int Delta) {
  if (!StillEditable()) return;
  std::vector<int> Rows = SelectedRows();
  if (Rows.empty()) return;
  const int Count = FCollection->Count();
  // If any chosen row would leave the range, nothing moves; rows 0 and 2 moved up are refused
  // because 0 - 1 < 0.
  if ((Delta < 0 && Rows.front() + Delta < 0) || (Delta > 0 && Rows.back() + Delta >= Count))
    return;
  QPointer<TfrmCollectionEditor> Self(this);
  if (!Change(Delta < 0 ? tr("Move item up") : tr("Move item down"),
              [this, Rows, Delta] {
                // Moved in the order that keeps the others' indices valid.
                auto Move = [this, Delta](int Row) {
                  if (Row < FCollection->Count()) FCollection->Items(Row)->SetIndex(Row + Delta);
                };
                // Up goes in ascending order and down in descending order. For rows 1 and 2 moved
                // down, 2 goes to 3 first and then 1 goes to 2; the other way round, row 1 would
                // take 2's place and push the old row 2 back to 1.
                if (Delta < 0)
                  std::for_each(Rows.begin(), Rows.end(), Move);
                else
                  std::for_each(Rows.rbegin(), Rows.rend(), Move);
              }) ||
      !Self || !StillEditable())
    return;
  std::vector<int> Moved;
  // Each moved item now sits at its old row plus Delta.
  for (int R : Rows) Moved.push_back(R + Delta);
  SelectRows(Moved);
}

// Ascending order, which callers rely on: front() is the lowest row and back() the highest.
std::vector<int> TfrmCollectionEditor::SelectedRows() const {
  std::vector<int> Rows;
  for (int I = 0; I < lstItems->count(); ++I)
    if (lstItems->item(I)->isSelected()) Rows.push_back(I);
  return Rows;
}

void TfrmCollectionEditor::SelectRows(const std::vector<int>& Rows) {
  // FFilling silences the per-row signals; one SelectionChanged call at the end reports the
  // result.
  FFilling = true;
  lstItems->clearSelection();
  for (int R : Rows)
    if (R >= 0 && R < lstItems->count()) lstItems->item(R)->setSelected(true);
  if (!Rows.empty() && Rows.back() < lstItems->count())
    lstItems->setCurrentRow(Rows.back(), QItemSelectionModel::NoUpdate);
  FFilling = false;
  SelectionChanged();
}

void TfrmCollectionEditor::SelectionChanged() {
  UpdateActions();
  // The buttons are always updated, but the inspector is told only outside filling and while the
  // window is live.
  if (FFilling || !FHook || !FOwner || !FCollection) return;
  std::vector<lcl::TPersistent*> Selection;
  for (int R : SelectedRows())
    if (R < FCollection->Count()) Selection.push_back(FCollection->Items(R));
  // Nothing chosen: the inspector shows the component again.
  if (Selection.empty()) Selection.push_back(FOwner);
  FHook->SetSelection(Selection);
}

void TfrmCollectionEditor::UpdateActions() {
  const std::vector<int> Rows = SelectedRows();
  const bool Live = FHook && FOwner && FCollection;
  actAdd->setEnabled(Live);
  actDelete->setEnabled(Live && !Rows.empty());
  // These bounds match the check in MoveSelected: up needs the lowest chosen row above 0, and down
  // needs the highest below the last row.
  actMoveUp->setEnabled(Live && !Rows.empty() && Rows.front() > 0);
  actMoveDown->setEnabled(Live && !Rows.empty() && Rows.back() < lstItems->count() - 1);
}

void TfrmCollectionEditor::OwnerGone() {
  // With both pointers null, StillEditable and UpdateActions treat the window as dead even before
  // the close takes effect.
  FOwner = nullptr;
  FCollection = nullptr;
  lstItems->clear();
  close();
}

void TfrmCollectionEditor::closeEvent(QCloseEvent* Event) {
  QWidget::closeEvent(Event);
  // Detached only when the close goes through.
  if (Event->isAccepted()) Detach();
}

bool TfrmCollectionEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // The list's own keys, for when the window is not the active one (the
  // actions' shortcuts need that) and so Ctrl+Up does not just move the cursor.
  if (Watched == lstItems && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    const QKeySequence Key(K->keyCombination());
    // A key that matches one of the four shortcuts is consumed even when its action is disabled,
    // so the list never handles it.
    for (QAction* A : {actAdd, actDelete, actMoveUp, actMoveDown})
      if (A->shortcut() == Key) {
        if (A->isEnabled()) A->trigger();
        return true;
      }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TfrmCollectionEditor::changeEvent(QEvent* Event) {
  // Coming back to the window after working elsewhere: the design may have
  // changed without a refresh reaching us.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshList();
  QWidget::changeEvent(Event);
}

void TfrmCollectionEditor::keyPressEvent(QKeyEvent* Event) {
  // Escape closes the window like its close button, with the same Detach.
  if (Event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(Event);
}

TfrmCollectionEditor* FindCollectionEditor(const lcl::TComponent* Owner,
                                           const std::string& PropPath) {
  for (TfrmCollectionEditor* E : OpenEditors())
    if (E->OwnerComponent() == Owner && lcl::SameText(E->PropPath(), PropPath)) return E;
  return nullptr;
}

void ShowCollectionEditor(QWidget* Parent, TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                          lcl::TPersistent* Collection, const std::string& PropPath) {
  auto* C = dynamic_cast<lcl::TCollection*>(Collection);
  // Does nothing unless there is a hook and an owner, the value is a TCollection, and the owner
  // lies within the hook's lookup root; otherwise an open window for the same owner and path is
  // reused.
  if (!Hook || !Owner || !C || !IsOwnedBy(Owner, Hook->LookupRoot())) return;
  TfrmCollectionEditor* E = FindCollectionEditor(Owner, PropPath);
  if (!E) E = new TfrmCollectionEditor(Parent, Hook, Owner, C, PropPath);
  E->show();
  E->raise();
  E->activateWindow();
}

void CloseCollectionEditors(const TPropertyEditorHook* Hook) {
  // A copy: each one leaves the list when deleted.
  for (TfrmCollectionEditor* E : std::vector(OpenEditors()))
    if (!Hook || E->Hook() == Hook) delete E;
}
