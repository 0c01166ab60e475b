// TComponentTreeView: the inspector's component tree. The design's
// hierarchy by parent, non-visual components under the root, a component's
// collections under it with their items; Ctrl and Shift select several.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <unordered_map>
#include <vector>

namespace lcl {
class TComponent;
class TPersistent;
}  // namespace lcl

class TComponentTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TComponentTreeView(QWidget* Parent = nullptr);

  // The 16-pixel image indexes of the program's image list per kind.
  int ImgIndexForm = -1, ImgIndexComponent = -1, ImgIndexControl = -1, ImgIndexBox = -1;
  int ImgIndexCollection = -1, ImgIndexItem = -1;

  lcl::TComponent* Root() const { return FRoot; }
  // Shows Root's design; rebuilds only when what the tree shows changed.
  void SetRoot(lcl::TComponent* Root);
  // After changes: rebuilds when components came, went, moved to another
  // parent or were renamed; otherwise nothing happens.
  void Refresh();
  // Marks the items of Selection (nothing is reported back).
  void SetSelection(const std::vector<lcl::TPersistent*>& Selection);
  std::vector<lcl::TPersistent*> SelectedPersistents() const;
  QTreeWidgetItem* ItemOf(const lcl::TPersistent* P) const;
  // The tree shows P (so P lives, as of the last Refresh).
  bool Shows(const lcl::TPersistent* P) const { return FItems.count(P) != 0; }
  int RebuildCount() const { return FRebuilds; }

  // The user selected items.
  std::function<void(const std::vector<lcl::TPersistent*>&)> OnSelectionChanged;
  // A word about a component (its name is private to the design); empty for
  // none. Such an entry carries a mark and the note as its tip.
  std::function<std::string(const lcl::TComponent*)> ComponentNote;

 private:
  struct TShown {
    const lcl::TPersistent* P;
    const lcl::TPersistent* Parent;
    std::string Text;
    std::string Note;
    bool operator==(const TShown&) const = default;
  };
  std::vector<TShown> Collect() const;
  void Rebuild(std::vector<TShown> Shown);

  lcl::TComponent* FRoot = nullptr;
  std::vector<TShown> FShown;
  std::unordered_map<const lcl::TPersistent*, QTreeWidgetItem*> FItems;
  bool FSetting = false;
  int FRebuilds = 0;
};
