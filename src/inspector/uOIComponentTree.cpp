/*
 * Shows the design root's tree in a Qt tree widget: owned components nested under their parents,
 * and each component's collections with their items. Collect builds a flat list of TShown entries
 * in pre-order, and Refresh rebuilds the widget only when that list differs from the last one.
 * Rebuild recreates every item while keeping which items were collapsed and what was selected.
 * FSetting marks the selection changes the code makes itself, so that only user choices reach
 * OnSelectionChanged.
 */
#include "uOIComponentTree.h"

#include <QHeaderView>
#include <unordered_set>

#include "lcl/collection.h"
#include "lcl/controls.h"
#include "palette/gui/uResImagesIntf.h"

namespace {

using namespace lcl;

constexpr int PersistentRole = Qt::UserRole + 1;

std::string ComponentText(const TComponent* C) {
  std::string S = C->Name();
  S += ": ";
  // The design form's own class is the host's business; users design a TForm.
  S += C->ClassName() == "TDesignForm" ? std::string_view("TForm") : C->ClassName();
  return S;
}

}  // namespace

// { TComponentTreeView }

TComponentTreeView::TComponentTreeView(QWidget* Parent) : QTreeWidget(Parent) {
  setObjectName(QStringLiteral("ComponentTree"));
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformRowHeights(true);
  setIconSize(QSize(16, 16));
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Selections the code sets itself are not reported, and neither is an emptied selection.
    if (FSetting || !OnSelectionChanged) return;
    const auto Selected = SelectedPersistents();
    if (!Selected.empty()) OnSelectionChanged(Selected);
  });
}

void TComponentTreeView::SetRoot(TComponent* Root) {
  // Cached state is dropped only when the root really changes; the same root just refreshes.
  if (Root != FRoot) {
    FRoot = Root;
    FShown.clear();
    FItems.clear();
    clear();
  }
  Refresh();
}

std::vector<TComponentTreeView::TShown> TComponentTreeView::Collect() const {
  std::vector<TShown> Out;
  if (!FRoot) return Out;
  const auto& Owned = FRoot->ComponentList();
  std::unordered_set<const TComponent*> InDesign(Owned.begin(), Owned.end());
  // Children by parent, in creation order; what has no parent in the
  // design (non-visual components, controls of the root) goes under the root.
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> Children;
  for (const TComponent* C : Owned) {
    const TComponent* P = C->GetParentComponent();
    // A parent outside the root's owned list, or none at all, puts the component directly under
    // the root.
    if (!P || (P != FRoot && !InDesign.count(P))) P = FRoot;
    Children[P].push_back(C);
  }
  Out.reserve(Owned.size() + 1);
  auto AddCollections = [&Out](const TComponent* C) {
    for (const TPropInfo& Prop : C->ClassType()->Props) {
      if (Prop.Kind() != TTypeKind::tkClass || !Prop.PropType->ClassType ||
          !Prop.PropType->ClassType->IsCollection)
        continue;
      const auto* Coll = dynamic_cast<const TCollection*>(PeekObjectProp(C, &Prop));
      if (!Coll) continue;
      // A collection sits under its owning component and each item under its collection, labelled
      // like "0 - Item".
      Out.push_back({Coll, C, std::string(Prop.Name), {}});
      for (int I = 0; I < Coll->Count(); ++I) {
        const TCollectionItem* Item = Coll->Items(I);
        Out.push_back({Item, Coll, std::to_string(I) + " - " + Item->DisplayName(), {}});
      }
    }
  };
  // Iterative, so a deeply nested design cannot exhaust the stack.
  std::vector<std::pair<const TComponent*, const TComponent*>> Stack{{FRoot, nullptr}};
  while (!Stack.empty()) {
    auto [C, Parent] = Stack.back();
    Stack.pop_back();
    // Pre-order: a component's collections come straight after it, before its child components, so
    // every parent precedes its children in Out.
    Out.push_back({C, Parent, ComponentText(C),
                   ComponentNote && C != FRoot ? ComponentNote(C) : std::string()});
    AddCollections(C);
    // Children are pushed in reverse so they pop, and are listed, in creation order.
    if (auto It = Children.find(C); It != Children.end())
      for (auto K = It->second.rbegin(); K != It->second.rend(); ++K) Stack.emplace_back(*K, C);
  }
  return Out;
}

void TComponentTreeView::Refresh() {
  std::vector<TShown> Shown = Collect();
  // An unchanged list leaves the existing items, their expansion and the scroll position
  // untouched.
  if (Shown == FShown) return;
  Rebuild(std::move(Shown));
}

void TComponentTreeView::Rebuild(std::vector<TShown> Shown) {
  ++FRebuilds;
  // Read before clear(), which drops the selection with the items.
  const auto Selected = SelectedPersistents();
  // Expansion survives the rebuild for every item still there.
  std::unordered_set<const TPersistent*> Collapsed;
  // Collapse, not expansion, is remembered, so items new to the tree start expanded.
  for (const auto& [P, Item] : FItems)
    if (!Item->isExpanded()) Collapsed.insert(P);
  FSetting = true;
  setUpdatesEnabled(false);
  clear();
  FItems.clear();
  FShown = std::move(Shown);
  TResImageList* Images = ResImages().GetImageList(16);
  auto Icon = [Images](int Index) { return Index >= 0 && Images ? Images->Icon(Index) : QIcon(); };
  for (const TShown& S : FShown) {
    QTreeWidgetItem* ParentItem = nullptr;
    // The parent's item already exists because Collect lists every parent first; a parent not
    // found puts the item at the top level.
    if (S.Parent)
      if (auto It = FItems.find(S.Parent); It != FItems.end()) ParentItem = It->second;
    auto* Item = ParentItem ? new QTreeWidgetItem(ParentItem) : new QTreeWidgetItem(this);
    if (S.Note.empty()) {
      Item->setText(0, QString::fromStdString(S.Text));
    } else {
      // The mark says it where the name is read; the tip says why.
      Item->setText(0, QString::fromStdString(S.Text) + QLatin1Char(' ') + tr("(private)"));
      Item->setToolTip(0, QString::fromStdString(S.Note));
      QFont F = Item->font(0);
      F.setItalic(true);
      Item->setFont(0, F);
    }
    Item->setData(0, PersistentRole,
                  QVariant::fromValue(static_cast<void*>(const_cast<TPersistent*>(S.P))));
    int Img = ImgIndexComponent;
    // The root is tested first, then collection, item and control; a control that accepts child
    // controls gets the box image, and anything else gets the plain component image.
    if (S.P == FRoot)
      Img = ImgIndexForm;
    else if (S.P->InheritsFrom(TCollection::StaticClass()))
      Img = ImgIndexCollection;
    else if (S.P->InheritsFrom(TCollectionItem::StaticClass()))
      Img = ImgIndexItem;
    else if (const auto* C = dynamic_cast<const TControl*>(S.P))
      Img = C->HasStyle(csAcceptsControls) ? ImgIndexBox : ImgIndexControl;
    Item->setIcon(0, Icon(Img));
    FItems.emplace(S.P, Item);
  }
  for (const auto& [P, Item] : FItems) Item->setExpanded(!Collapsed.count(P));
  setUpdatesEnabled(true);
  FSetting = false;
  // Objects no longer shown are skipped by ItemOf, and FSetting is raised again inside, so
  // restoring the selection is not reported.
  SetSelection(Selected);
}

QTreeWidgetItem* TComponentTreeView::ItemOf(const TPersistent* P) const {
  auto It = FItems.find(P);
  return It == FItems.end() ? nullptr : It->second;
}

void TComponentTreeView::SetSelection(const std::vector<TPersistent*>& Selection) {
  FSetting = true;
  QItemSelection Sel;
  QTreeWidgetItem* First = nullptr;
  for (TPersistent* P : Selection)
    if (QTreeWidgetItem* Item = ItemOf(P)) {
      const QModelIndex I = indexFromItem(Item);
      Sel.select(I, I);
      if (!First) First = Item;
    }
  // ClearAndSelect also deselects everything else, so an empty Selection clears the tree's
  // selection.
  selectionModel()->select(Sel, QItemSelectionModel::ClearAndSelect);
  if (First) {
    // NoUpdate moves the current item without altering the selection just made.
    setCurrentItem(First, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(First);
  }
  FSetting = false;
}

std::vector<TPersistent*> TComponentTreeView::SelectedPersistents() const {
  std::vector<TPersistent*> Out;
  // In tree order, so the first selected is the topmost.
  for (const TShown& S : FShown)
    if (QTreeWidgetItem* Item = ItemOf(S.P); Item && Item->isSelected())
      Out.push_back(const_cast<TPersistent*>(S.P));
  return Out;
}
