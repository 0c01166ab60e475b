/*
 * One tool window edits one action list at a time. The category column's first two rows stand for
 * all actions and for actions without a category, and the chosen row filters the action column,
 * whose rows carry each action's pointer as item data. Every edit runs through Change inside one
 * undo step. TListWatch hears actions and the list being destroyed and design changes, and the
 * design hook's refresh does the same; both lead to one deferred reload. The window lives in
 * GEditor and is made once, either at start-up or by the component editor's verb.
 */
#include "uActionListEditor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "ideintf/componenteditors.h"
#include "ideintf/propedits.h"
#include "lcl/actnlist.h"
#include "lcl/changenotify.h"
#include "lcl/typinfo.h"
#include "uEditorDialogs.h"

namespace {

// QPointer turns null when the window is destroyed, so ActionListEditor then answers null and the
// next ShowActionListEditor makes a new window.
QPointer<TfrmActionListEditor> GEditor;

QIcon ResourceIcon(const char* Name) {
  const QString Path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Name));
  // A missing icon resource leaves the action with an empty icon.
  return QFile::exists(Path) ? QIcon(Path) : QIcon();
}

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

std::string CategoryOf(const lcl::TContainedAction* A) {
  return lcl::GetStrProp(A, "Category");
}

// Categories match without regard to letter case when listed, as the
// platform's own editor lists them.
bool SameText(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The fixed rows of lstCategorys; real categories start at row 2.
constexpr int RowAll = 0;
constexpr int RowNone = 1;

class TActionListComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  // One verb, index 0, opens the editor; any other index gives an empty verb and does nothing.
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int Index) override {
    if (Index != 0) return {};
    return QApplication::translate("TActionListComponentEditor", "ActionList Editor").toStdString();
  }
  void ExecuteVerb(int Index) override {
    if (Index == 0) Edit();
  }
  void Edit() override { ShowActionListEditor(Designer(), Component()); }
};

}  // namespace

// Hears the list's and its actions' destruction (free notifications) and any
// change in the list's design (change listeners), so the window never holds
// a destroyed object and shows what an undo or the inspector did.
class TfrmActionListEditor::TListWatch : public lcl::TComponent, public lcl::IChangeListener {
 public:
  // It has no owner; the editor's destructor frees it.
  explicit TListWatch(TfrmActionListEditor* Editor) : lcl::TComponent(nullptr), FEditor(Editor) {}
  ~TListWatch() override { lcl::RemoveChangeListeners(this); }

  void Watch(lcl::TCustomActionList* List) {
    // Listeners for an earlier list are dropped first, so at most one root is listened to at a
    // time.
    lcl::RemoveChangeListeners(this);
    if (List) {
      FreeNotification(List);
      // Actions are owned by the design's root: its changes tell ours.
      lcl::AddChangeListener(this, List->Owner() ? List->Owner() : List, this);
    }
  }
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override {
    lcl::TComponent::Notification(AComponent, Operation);
    if (Operation != lcl::TOperation::opRemove) return;
    // Losing the list closes the editor; any other removal is taken as an action, and its row is
    // dropped.
    if (AComponent == FEditor->FActionList)
      FEditor->ListGone();
    else
      FEditor->ActionGone(AComponent);
  }
  void ComponentChanged(lcl::TComponent* C, std::string_view) override {
    lcl::TCustomActionList* List = FEditor->FActionList;
    // While Change runs, the editor's own edits must not schedule a reload; the caller updates the
    // rows itself.
    if (!List || FEditor->FChanging) return;
    auto* A = dynamic_cast<lcl::TContainedAction*>(C);
    // The list itself (renamed, or an action put back into it by undo), one
    // of its actions, or the root (its name is in the caption).
    if (C == List || C == List->Owner() || (A && A->ActionList() == List))
      FEditor->ScheduleReload();
  }

 private:
  TfrmActionListEditor* FEditor;
};

// { TfrmActionListEditor }

TfrmActionListEditor::TfrmActionListEditor(QWidget* Parent) : QDialog(Parent, Qt::Tool) {
  setObjectName(QStringLiteral("frmActionListEditor"));
  setWindowTitle(tr("Action List Editor"));
  resize(549, 326);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto MakeAction = [this](const QString& Text, const QString& Hint, const char* Icon,
                           const QKeySequence& Key, const char* Name) {
    auto* A = new QAction(ResourceIcon(Icon), Text, this);
    A->setObjectName(QLatin1String(Name));
    A->setShortcut(Key);
    // The shortcuts, such as Insert and Delete, act only while this window or one of its lists has
    // focus, never in the designer.
    A->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A->setToolTip(Hint);
    A->setStatusTip(Hint);
    addAction(A);
    return A;
  };
  actAdd = MakeAction(tr("Add"), tr("Add a new TAction"), "laz_add", QKeySequence(Qt::Key_Insert),
                      "actAdd");
  actDelete = MakeAction(tr("Delete"), tr("Delete Selection"), "laz_delete",
                         QKeySequence(Qt::Key_Delete), "actDelete");
  actMoveUp = MakeAction(tr("Move Up"), tr("Move the action up in the list"), "arrow_up",
                         QKeySequence(Qt::CTRL | Qt::Key_Up), "actMoveUp");
  actMoveDown = MakeAction(tr("Move Down"), tr("Move the action down in the list"), "arrow_down",
                           QKeySequence(Qt::CTRL | Qt::Key_Down), "actMoveDown");
  ToolBar1->addAction(actAdd);
  ToolBar1->addAction(actDelete);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actMoveUp);
  ToolBar1->addAction(actMoveDown);
  Layout->addWidget(ToolBar1);

  auto* Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter1"));
  auto MakeColumn = [Splitter](const QString& Caption, const char* Name) {
    auto* Panel = new QWidget(Splitter);
    auto* Column = new QVBoxLayout(Panel);
    Column->setContentsMargins(4, 4, 4, 4);
    auto* Label = new QLabel(Caption, Panel);
    auto* List = new QListWidget(Panel);
    List->setObjectName(QLatin1String(Name));
    Label->setBuddy(List);
    Column->addWidget(Label);
    Column->addWidget(List, 1);
    Splitter->addWidget(Panel);
    return List;
  };
  lstCategorys = MakeColumn(tr("&Category"), "lstCategorys");
  lstActions = MakeColumn(tr("&Action"), "lstActions");
  // Several actions can be selected for Delete; moving needs exactly one.
  lstActions->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({170, 379});
  Layout->addWidget(Splitter, 1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(actAdd);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(actDelete);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(actMoveUp);
  PopupMenu1->addAction(actMoveDown);
  // Both lists open the same menu at the click point, mapped from viewport to global coordinates.
  for (QListWidget* L : {lstCategorys, lstActions}) {
    L->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(L, &QWidget::customContextMenuRequested, this,
            [this, L](const QPoint& P) { PopupMenu1->popup(L->viewport()->mapToGlobal(P)); });
  }

  connect(actAdd, &QAction::triggered, this, &TfrmActionListEditor::AddAction);
  connect(actDelete, &QAction::triggered, this, &TfrmActionListEditor::DeleteSelected);
  connect(actMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
  connect(actMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
  connect(lstCategorys, &QListWidget::itemSelectionChanged, this,
          &TfrmActionListEditor::CategoryClicked);
  connect(lstActions, &QListWidget::itemSelectionChanged, this,
          &TfrmActionListEditor::ActionsSelectionChanged);

  FWatch = new TListWatch(this);
  // With no list yet, every action starts disabled.
  UpdateActions();
}

TfrmActionListEditor::~TfrmActionListEditor() {
  // The hook is detached first so it can no longer call into a window being destroyed.
  DetachHook();
  FWatch->Free();
}

void TfrmActionListEditor::Edit(TComponentEditorDesigner* ADesigner,
                                lcl::TCustomActionList* AList) {
  // The old list's free notification goes when another list comes; the same list keeps its own.
  if (FActionList && FActionList != AList) FWatch->RemoveFreeNotification(FActionList);
  FActionList = AList;
  // A designer is kept only together with a list.
  FDesigner = AList ? ADesigner : nullptr;
  FWatch->Watch(AList);
  // A new list starts from all of its actions.
  lstCategorys->clearSelection();
  ReloadLists();
  // Cleared again because FillActions may have selected rows of the earlier list's actions.
  lstCategorys->clearSelection();
  lstActions->clearSelection();
  show();
  raise();
  activateWindow();
}

void TfrmActionListEditor::ListGone() {
  FActionList = nullptr;
  FDesigner = nullptr;
  FWatch->Watch(nullptr);
  // FFilling keeps these clears from reaching CategoryClicked and the designer selection.
  FFilling = true;
  lstCategorys->clear();
  lstActions->clear();
  FFilling = false;
  UpdateActions();
  hide();
}

void TfrmActionListEditor::ActionGone(lcl::TComponent* AAction) {
  // Walking backwards so that taking a row does not shift the rows still to be checked.
  for (int I = lstActions->count() - 1; I >= 0; --I)
    if (lstActions->item(I)->data(Qt::UserRole).value<void*>() == AAction) {
      FFilling = true;
      delete lstActions->takeItem(I);
      FFilling = false;
    }
  UpdateActions();
}

void TfrmActionListEditor::ScheduleReload() {
  // A hidden window catches up when it is shown again.
  if (FReloadPending || !isVisible()) return;
  FReloadPending = true;
  // The zero timeout runs the reload after the current notification has finished. With this as
  // context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    FReloadPending = false;
    ReloadLists();
  });
}

void TfrmActionListEditor::UpdateCaption() {
  if (!FActionList) {
    setWindowTitle(tr("Action List Editor"));
    return;
  }
  const lcl::TComponent* Owner = FActionList->Owner();
  setWindowTitle(
      QStringLiteral("%1.%2").arg(Owner ? Q(Owner->Name()) : QString(), Q(FActionList->Name())));
}

void TfrmActionListEditor::ReloadLists() {
  UpdateCaption();
  // A category counts as chosen only when the current row is also selected; otherwise all actions
  // are meant.
  const QString Chosen =
      lstCategorys->currentRow() >= 0 && lstCategorys->currentItem()->isSelected()
          ? lstCategorys->currentItem()->text()
          : QString();
  const int ChosenRow = Chosen.isEmpty() ? -1 : lstCategorys->currentRow();
  FFilling = true;
  lstCategorys->clear();
  lstCategorys->addItem(tr("<All>"));
  lstCategorys->addItem(tr("<No category>"));
  if (FActionList) {
    for (int I = 0; I < FActionList->ActionCount(); ++I) {
      lcl::TContainedAction* A = FActionList->Actions(I);
      FWatch->FreeNotification(A);
      const QString Cat = Q(CategoryOf(A));
      // An empty category belongs to <No category>. Other categories are listed once each, matched
      // without regard to case, and the first spelling wins: "File" then "file" give one row,
      // "File".
      bool Listed = Cat.isEmpty();
      for (int Row = 2; Row < lstCategorys->count() && !Listed; ++Row)
        Listed = SameText(lstCategorys->item(Row)->text(), Cat);
      if (!Listed) lstCategorys->addItem(Cat);
    }
  }
  // The category chosen before, by place for the two fixed rows, by text
  // (as listed now) for the others.
  int Row = ChosenRow == RowAll || ChosenRow == RowNone ? ChosenRow : -1;
  if (Row < 0 && !Chosen.isEmpty())
    for (int I = 2; I < lstCategorys->count(); ++I)
      if (SameText(lstCategorys->item(I)->text(), Chosen)) Row = I;
  // When nothing matches, no row is current, and FillActions shows every action.
  if (Row >= 0) lstCategorys->setCurrentRow(Row);
  FFilling = false;
  FillActions();
}

void TfrmActionListEditor::FillActions() {
  // The selection is remembered by action pointer, so it survives the refill.
  std::vector<void*> Chosen;
  for (QListWidgetItem* It : lstActions->selectedItems())
    Chosen.push_back(It->data(Qt::UserRole).value<void*>());
  // No selected category, or <All>, applies no filter.
  const int Row = lstCategorys->selectedItems().isEmpty() ? -1 : lstCategorys->currentRow();
  const QString Cat = Row >= 2 ? lstCategorys->item(Row)->text() : QString();
  FFilling = true;
  lstActions->clear();
  if (FActionList) {
    for (int I = 0; I < FActionList->ActionCount(); ++I) {
      lcl::TContainedAction* A = FActionList->Actions(I);
      const QString Own = Q(CategoryOf(A));
      // A category row shows the actions spelling it exactly as listed.
      if (Row == RowNone && !Own.isEmpty()) continue;
      // The match is exact. With "File" listed, an action in "file" is skipped here and shows only
      // under <All>.
      if (Row >= 2 && Own != Cat) continue;
      auto* It = new QListWidgetItem(Q(A->Name()), lstActions);
      It->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(A)));
      if (std::find(Chosen.begin(), Chosen.end(), static_cast<void*>(A)) != Chosen.end()) {
        It->setSelected(true);
        // Only the current flag is set, so the other selected rows stay selected.
        lstActions->setCurrentItem(It, QItemSelectionModel::Current);
      }
    }
  }
  FFilling = false;
  UpdateActions();
}

std::string TfrmActionListEditor::CurrentCategory() const {
  // The same rule as FillActions: <All>, <No category> and no selection give an empty category.
  const int Row = lstCategorys->selectedItems().isEmpty() ? -1 : lstCategorys->currentRow();
  return Row >= 2 ? lstCategorys->item(Row)->text().toStdString() : std::string();
}

lcl::TContainedAction* TfrmActionListEditor::ActionOfRow(int Row) const {
  QListWidgetItem* It = lstActions->item(Row);
  if (!It || !FActionList) return nullptr;
  void* P = It->data(Qt::UserRole).value<void*>();
  // Compared, never followed: the row may outlive its action by a moment.
  for (int I = 0; I < FActionList->ActionCount(); ++I)
    if (FActionList->Actions(I) == P) return FActionList->Actions(I);
  return nullptr;
}

void TfrmActionListEditor::CategoryClicked() {
  if (FFilling) return;
  lstActions->clearSelection();
  FillActions();
}

bool TfrmActionListEditor::IsCurrentDesign() const {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  // Without a hook or a lookup root, any list counts as the current design's.
  return FActionList &&
         (!Hook || !Hook->LookupRoot() || Hook->LookupRoot() == FActionList->Owner());
}

void TfrmActionListEditor::ActionsSelectionChanged() {
  UpdateActions();
  // The inspector shows the current tab's design only; a list of another
  // tab is still edited, its actions are not shown there.
  if (FFilling || !FDesigner || !IsCurrentDesign()) return;
  std::vector<lcl::TPersistent*> Items;
  for (int I = 0; I < lstActions->count(); ++I)
    if (lstActions->item(I)->isSelected())
      if (lcl::TContainedAction* A = ActionOfRow(I)) Items.push_back(A);
  // An empty selection leaves the designer's selection as it was.
  if (!Items.empty()) FDesigner->SelectPersistents(Items);
}

void TfrmActionListEditor::UpdateActions() {
  int Selected = 0, First = -1, Last = -1;
  for (int I = 0; I < lstActions->count(); ++I)
    if (lstActions->item(I)->isSelected()) {
      ++Selected;
      if (First < 0) First = I;
      Last = I;
    }
  // Nothing is enabled without a list. With rows 0 to 4 and only row 4 selected, Move Up is on and
  // Move Down is off.
  actAdd->setEnabled(FActionList != nullptr);
  actDelete->setEnabled(FActionList && Selected > 0);
  // Moving one action among those shown; its place in the whole list follows.
  actMoveUp->setEnabled(FActionList && Selected == 1 && First > 0);
  actMoveDown->setEnabled(FActionList && Selected == 1 && Last < lstActions->count() - 1);
}

// Runs Fn inside one undo step named Caption with FChanging set. On an exception, the lists are
// reloaded from the list as it now stands, the message is shown, and false is answered. Success
// does not reload, so each caller updates its rows itself.
bool TfrmActionListEditor::Change(const QString& Caption, const std::function<void()>& Fn) {
  if (!FActionList) return false;
  FChanging = true;
  try {
    TEditorUndoStep Step(FDesigner, Caption.toStdString());
    Fn();
  } catch (const std::exception& Ex) {
    FChanging = false;
    ReloadLists();
    EditorDialogs().ShowError(this, QString::fromUtf8(Ex.what()));
    return false;
  }
  FChanging = false;
  return true;
}

void TfrmActionListEditor::AddAction() {
  if (!FActionList) return;
  lcl::TCustomActionList* List = FActionList;
  // The new action takes the chosen category so that it shows under the current row; <All> and <No
  // category> give it none.
  const std::string Cat = CurrentCategory();
  lcl::TComponent* Made = nullptr;
  const bool Ok = Change(tr("Add Action"), [&] {
    // It is owned by the design's root when the list has one, like the other actions.
    lcl::TComponent* Root = List->Owner() ? List->Owner() : List;
    auto* A =
        static_cast<lcl::TContainedAction*>(lcl::TAction::StaticClass().CreateComponent(Root));
    try {
      // If naming or attaching fails, the half-made action is freed before the exception reaches
      // Change. Without a designer, it is named "Action1".
      A->SetName(FDesigner ? FDesigner->UniqueName("TAction") : "Action1");
      A->SetActionList(List);
      if (!Cat.empty()) lcl::SetStrProp(A, "Category", Cat);
    } catch (...) {
      A->Free();
      throw;
    }
    if (FDesigner) FDesigner->EditorCreated(A);
    Made = A;
  });
  // Made stays null when Fn threw.
  if (!Ok || !Made) return;
  // Watched so that its destruction removes its row.
  FWatch->FreeNotification(Made);
  // The row is added directly instead of by reloading. FFilling keeps the selection change from
  // reaching the designer; the new action is selected explicitly below.
  FFilling = true;
  lstActions->clearSelection();
  auto* It = new QListWidgetItem(Q(Made->Name()), lstActions);
  It->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(Made)));
  lstActions->setCurrentItem(It);
  FFilling = false;
  UpdateActions();
  if (FDesigner && IsCurrentDesign()) FDesigner->SelectPersistents({Made});
}

void TfrmActionListEditor::DeleteSelected() {
  // Collected first, because freeing an action removes its row through ActionGone.
  std::vector<lcl::TContainedAction*> Doomed;
  for (int I = 0; I < lstActions->count(); ++I)
    if (lstActions->item(I)->isSelected())
      if (lcl::TContainedAction* A = ActionOfRow(I)) Doomed.push_back(A);
  if (Doomed.empty()) return;
  const int Row = lstActions->currentRow();
  Change(Doomed.size() == 1 ? tr("Delete Action") : tr("Delete Actions"), [&] {
    for (lcl::TContainedAction* A : Doomed) {
      // The designer hears of each action before it is freed.
      if (FDesigner) FDesigner->EditorWillDestroy(A);
      A->Free();
    }
  });
  // The free notifications took the rows. The list stands for what went:
  // never leave a destroyed action in the designer or the inspector.
  if (FDesigner && IsCurrentDesign()) FDesigner->SelectPersistents({FActionList});
  if (lstActions->count() > 0) {
    FFilling = true;
    // The row at the old current place, or the last row, becomes current without being selected.
    // Deleting row 4 of rows 0 to 4 leaves row 3 current.
    lstActions->setCurrentRow(std::clamp(Row, 0, lstActions->count() - 1),
                              QItemSelectionModel::Current);
    FFilling = false;
  }
  UpdateActions();
}

void TfrmActionListEditor::MoveSelected(int Delta) {
  const int Row = lstActions->currentRow();
  lcl::TContainedAction* A = ActionOfRow(Row);
  lcl::TContainedAction* Other = ActionOfRow(Row + Delta);
  // A move needs the shown neighbour and a selected current row.
  if (!A || !Other || !lstActions->item(Row)->isSelected()) return;
  // Among the shown actions the neighbour may stand further away in the
  // list: the action takes its place.
  const int To = Other->Index();
  if (!Change(Delta < 0 ? tr("Move Action Up") : tr("Move Action Down"), [&] {
        if (FDesigner) {
          // Every action between the two places moves by one.
          const int Lo = std::min(A->Index(), To), Hi = std::max(A->Index(), To);
          for (int I = Lo; I <= Hi; ++I) FDesigner->EditorWillChange(FActionList->Actions(I));
        }
        A->SetIndex(To);
      }))
    return;
  FFilling = true;
  // Only the two shown rows change places. The rows between them in the whole list are filtered
  // out and not shown.
  QListWidgetItem* It = lstActions->takeItem(Row);
  lstActions->insertItem(Row + Delta, It);
  lstActions->clearSelection();
  lstActions->setCurrentItem(It);
  FFilling = false;
  UpdateActions();
}

void TfrmActionListEditor::AttachHook() {
  // Attached at most once until it is detached.
  if (FHook) return;
  FHook = GlobalDesignHook();
  if (FHook) FHook->AddHandlerRefreshPropertyValues(this, [this] { ScheduleReload(); });
}

void TfrmActionListEditor::DetachHook() {
  // The hook may have been freed and made anew since it was attached.
  if (FHook && FHook == GlobalDesignHook()) FHook->RemoveAllHandlersForObject(this);
  FHook = nullptr;
}

void TfrmActionListEditor::showEvent(QShowEvent* Event) {
  AttachHook();
  // Reloaded on every show, since a hidden window skips scheduled reloads.
  ReloadLists();
  QDialog::showEvent(Event);
}

void TfrmActionListEditor::hideEvent(QHideEvent* Event) {
  // A hidden editor hears nothing.
  DetachHook();
  QDialog::hideEvent(Event);
}

void TfrmActionListEditor::changeEvent(QEvent* Event) {
  // Only the fixed rows are translated; category names come from the design.
  if (Event->type() == QEvent::LanguageChange && lstCategorys->count() >= 2) {
    lstCategorys->item(RowAll)->setText(tr("<All>"));
    lstCategorys->item(RowNone)->setText(tr("<No category>"));
  }
  QDialog::changeEvent(Event);
}

// { the window and the component editor }

TfrmActionListEditor* ActionListEditor() {
  return GEditor.data();
}

TfrmActionListEditor* CreateActionListEditor(QWidget* Parent) {
  // Parent is used only when the window is first made.
  if (!GEditor) GEditor = new TfrmActionListEditor(Parent);
  return GEditor.data();
}

void ShowActionListEditor(TComponentEditorDesigner* ADesigner, lcl::TComponent* AComponent) {
  auto* List = dynamic_cast<lcl::TCustomActionList*>(AComponent);
  if (!List) return;
  // Made at start-up with the main window as its parent; one made late
  // belongs to the window the user works in.
  if (!GEditor) CreateActionListEditor(QApplication::activeWindow());
  GEditor->Edit(ADesigner, List);
}

void RegisterActionListEditors() {
  auto Make = [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TActionListComponentEditor>(C, D);
  };
  // Both class names get the same editor.
  RegisterComponentEditor("TCustomActionList", Make);
  RegisterComponentEditor("TActionList", Make);
}
