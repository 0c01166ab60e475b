// TObjectInspectorDlg: the object inspector window, embedded in the main
// window's left column. The component tree on top, a filter box, then the
// Properties and Events pages of the selection.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QTabWidget;
class TComponentTreeView;
class TOIPropertyGrid;
class TPropertyEditorHook;

namespace lcl {
class TPersistent;
}

class TObjectInspectorDlg : public QWidget {
  Q_OBJECT
 public:
  explicit TObjectInspectorDlg(QWidget* Parent = nullptr);
  ~TObjectInspectorDlg() override;

  TPropertyEditorHook* PropertyEditorHook() const { return FHook; }
  // Follows the hook's lookup root and refresh notices.
  void SetPropertyEditorHook(TPropertyEditorHook* Hook);
  // The lookup root changed (another document, none): tree and pages follow.
  void LookupRootChanged();

  const std::vector<lcl::TPersistent*>& Selection() const { return FSelection; }
  // Copies the list; refreshes only when it differs from the current one.
  void SetSelection(const std::vector<lcl::TPersistent*>& Selection);
  // Values only: after a change somewhere.
  void RefreshPropertyValues();
  // The rows anew (the selection's properties may have changed).
  void RebuildPropertyRows();
  // Rebuilds the tree when components came, went, moved or were renamed.
  void RefreshComponentTree();
  // Brings the inspector forward with the focus in its filter box.
  void FocusFilter();

  bool ShowInfoBox = true;

  QWidget* ComponentPanel;
  TComponentTreeView* ComponentTree;
  QLineEdit* edtFilter;
  QTabWidget* NoteBook;
  TOIPropertyGrid* PropertyGrid;
  TOIPropertyGrid* EventGrid;

  // The user selected in the tree, or an editor asked through the hook.
  std::function<void(const std::vector<lcl::TPersistent*>&)> OnSelectionChanged;
  // A value was refused, a handler could not be made.
  std::function<void(const QString& Message)> OnError;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SelectFromTree(const std::vector<lcl::TPersistent*>& Selection);

  TPropertyEditorHook* FHook = nullptr;
  std::vector<lcl::TPersistent*> FSelection;
};
