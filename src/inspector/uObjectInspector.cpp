/*
 * Puts the component tree, a property filter and a tab pair with the properties and events grids
 * into one panel, and keeps one selection for all of them. A selection comes in from the tree
 * (SelectFromTree) or from the hook (SetSelection). It is narrowed to what the tree shows and
 * stored in FSelection, and both grids are rebuilt only when it changes. Refreshes from the hook
 * and from either grid go to RefreshPropertyValues. That method first refreshes the tree and drops
 * selected objects that the tree no longer shows, and only then has the grids read their values.
 * The handlers registered with the hook are keyed by this object and removed when the hook changes
 * or the panel is destroyed.
 */
#include "uObjectInspector.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ideintf/propedits.h"
#include "lcl/classes.h"
#include "uOIComponentTree.h"
#include "uOIPropertyGrid.h"

// { TObjectInspectorDlg }

TObjectInspectorDlg::TObjectInspectorDlg(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("ObjectInspectorDlg"));
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);

  ComponentPanel = new QWidget(this);
  ComponentPanel->setObjectName(QStringLiteral("ComponentPanel"));
  auto* PanelLayout = new QVBoxLayout(ComponentPanel);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  ComponentTree = new TComponentTreeView(ComponentPanel);
  PanelLayout->addWidget(ComponentTree);
  Layout->addWidget(ComponentPanel);

  edtFilter = new QLineEdit(this);
  edtFilter->setObjectName(QStringLiteral("edtFilter"));
  edtFilter->setPlaceholderText(tr("Filter properties"));
  edtFilter->setClearButtonEnabled(true);
  edtFilter->installEventFilter(this);
  Layout->addWidget(edtFilter);

  NoteBook = new QTabWidget(this);
  NoteBook->setObjectName(QStringLiteral("NoteBook"));
  NoteBook->setDocumentMode(true);
  PropertyGrid = new TOIPropertyGrid(false, NoteBook);
  EventGrid = new TOIPropertyGrid(true, NoteBook);
  NoteBook->addTab(PropertyGrid, tr("Properties"));
  NoteBook->addTab(EventGrid, tr("Events"));
  Layout->addWidget(NoteBook, 1);

  for (TOIPropertyGrid* G : {PropertyGrid, EventGrid}) {
    G->OnError = [this](const QString& Message) {
      // Both grids send their errors to the panel's one OnError.
      if (OnError) OnError(Message);
    };
    // After an edit on either page, both pages and the tree are refreshed, not just the grid that
    // was edited.
    G->OnRefreshNeeded = [this] { RefreshPropertyValues(); };
  }
  connect(edtFilter, &QLineEdit::textChanged, this, [this](const QString& Text) {
    PropertyGrid->SetFilter(Text);
    EventGrid->SetFilter(Text);
  });
  ComponentTree->OnSelectionChanged = [this](const std::vector<lcl::TPersistent*>& Sel) {
    SelectFromTree(Sel);
  };
}

TObjectInspectorDlg::~TObjectInspectorDlg() {
  // The handlers hold this object's pointer, so they must not outlive it.
  if (FHook) FHook->RemoveAllHandlersForObject(this);
}

void TObjectInspectorDlg::SetPropertyEditorHook(TPropertyEditorHook* Hook) {
  if (FHook == Hook) return;
  // The old hook's handlers go first, so its events no longer reach this panel.
  if (FHook) FHook->RemoveAllHandlersForObject(this);
  FHook = Hook;
  PropertyGrid->SetHook(Hook);
  EventGrid->SetHook(Hook);
  if (FHook) {
    FHook->AddHandlerRefreshPropertyValues(this, [this] { RefreshPropertyValues(); });
    FHook->AddHandlerSetSelection(this, [this](const std::vector<lcl::TPersistent*>& Sel) {
      SetSelection(Sel);
      // The tree is given the selection narrowed by SetSelection, and that same selection is
      // reported to OnSelectionChanged.
      ComponentTree->SetSelection(FSelection);
      if (OnSelectionChanged) OnSelectionChanged(FSelection);
    });
  }
  // A new hook can bring a new root, so the tree and the pages are set up for it.
  LookupRootChanged();
}

void TObjectInspectorDlg::LookupRootChanged() {
  lcl::TComponent* Root = FHook ? FHook->LookupRoot() : nullptr;
  // The old root may be gone already: nothing of it is touched.
  if (Root != ComponentTree->Root()) {
    FSelection.clear();
    PropertyGrid->BuildRows({});
    EventGrid->BuildRows({});
  }
  ComponentTree->SetRoot(Root);
}

void TObjectInspectorDlg::SetSelection(const std::vector<lcl::TPersistent*>& Selection) {
  // The tree is refreshed first so that Shows reflects components that were added or removed.
  ComponentTree->Refresh();
  std::vector<lcl::TPersistent*> Shown;
  // Objects the tree does not show are left out: selecting {A, X} where X is not in the design
  // keeps only {A}.
  for (lcl::TPersistent* P : Selection)
    if (ComponentTree->Shows(P)) Shown.push_back(P);
  ComponentTree->SetSelection(Shown);
  // An unchanged selection keeps the existing rows, along with their expanded sub-rows and current
  // row.
  if (Shown == FSelection) return;
  FSelection = std::move(Shown);
  RebuildPropertyRows();
}

void TObjectInspectorDlg::RebuildPropertyRows() {
  PropertyGrid->BuildRows(FSelection);
  EventGrid->BuildRows(FSelection);
}

void TObjectInspectorDlg::RefreshComponentTree() {
  ComponentTree->Refresh();
  // What went with a change (a deleted component, a removed collection item)
  // leaves the pages before anything reads it.
  std::vector<lcl::TPersistent*> Alive;
  for (lcl::TPersistent* P : FSelection)
    if (ComponentTree->Shows(P)) Alive.push_back(P);
  // Alive keeps FSelection's order and only drops entries, so a different size means something
  // left.
  if (Alive.size() != FSelection.size()) {
    FSelection = std::move(Alive);
    RebuildPropertyRows();
  }
}

void TObjectInspectorDlg::RefreshPropertyValues() {
  RefreshComponentTree();
  PropertyGrid->RefreshValues();
  EventGrid->RefreshValues();
}

void TObjectInspectorDlg::SelectFromTree(const std::vector<lcl::TPersistent*>& Selection) {
  // The selection is reported on only when it really changed.
  if (Selection == FSelection) return;
  FSelection = Selection;
  RebuildPropertyRows();
  if (OnSelectionChanged) OnSelectionChanged(FSelection);
}

void TObjectInspectorDlg::FocusFilter() {
  // The panel's window is raised and activated first, so the filter can take focus from anywhere.
  window()->raise();
  window()->activateWindow();
  edtFilter->setFocus(Qt::ShortcutFocusReason);
  edtFilter->selectAll();
}

bool TObjectInspectorDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edtFilter && Event->type() == QEvent::KeyPress) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() == Qt::Key_Down || Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
      // Into the grid, on the first row the filter left.
      auto* Grid = static_cast<TOIPropertyGrid*>(NoteBook->currentWidget());
      Grid->setFocus(Qt::TabFocusReason);
      // When there is no current row, or the filter hid it, the first visible top-level row
      // becomes current.
      if (!Grid->currentItem() || Grid->currentItem()->isHidden())
        for (int I = 0; I < Grid->topLevelItemCount(); ++I)
          if (!Grid->topLevelItem(I)->isHidden()) {
            Grid->setCurrentItem(Grid->topLevelItem(I), 0);
            break;
          }
      return true;
    }
    // Escape clears a filter that has text; with an empty filter it is passed on.
    if (Key->key() == Qt::Key_Escape && !edtFilter->text().isEmpty()) {
      edtFilter->clear();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}
