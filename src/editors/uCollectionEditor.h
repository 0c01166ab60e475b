// The collection editor: a modeless window listing a collection property's
// items (status panels, grid columns, list columns), with Add, Delete, Move
// Up and Move Down. Every change is one step of the hook's edit path (undo);
// the chosen item goes to the inspector through the hook's selection.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QListWidget;
class QToolBar;
class TPropertyEditorHook;

namespace lcl {
class TCollection;
class TCollectionItem;
class TComponent;
class TPersistent;
}  // namespace lcl

class TfrmCollectionEditor : public QWidget {
  Q_OBJECT

 public:
  // The hook must outlive the window (CloseCollectionEditors before freeing it).
  TfrmCollectionEditor(QWidget* Parent, TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                       lcl::TCollection* Collection, const std::string& PropPath);
  ~TfrmCollectionEditor() override;

  TPropertyEditorHook* Hook() const { return FHook; }
  // Null once the owner is gone.
  lcl::TComponent* OwnerComponent() const { return FOwner; }
  lcl::TCollection* Collection() const { return FCollection; }
  const std::string& PropPath() const { return FPropPath; }

  // Re-reads the items, keeping the chosen ones; closes the window when its
  // owner left the hook's lookup root.
  void RefreshList();
  // The list row's text: "0 - Ready", or "0 - TStatusPanel" for an item
  // with nothing to show.
  static QString ItemText(const lcl::TCollectionItem* Item);

  void AddItem();
  void DeleteSelected();
  void MoveSelected(int Delta);

  QToolBar* tbrActions;
  QAction* actAdd;
  QAction* actDelete;
  QAction* actMoveUp;
  QAction* actMoveDown;
  QListWidget* lstItems;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  class TOwnerWatch;
  void OwnerGone();
  // Lets go of the hook and the registry; the window is on its way out.
  void Detach();
  QString TargetName() const;
  bool StillEditable();
  // Runs Change as one edit step named Caption; errors reach the user.
  bool Change(const QString& Caption, const std::function<void()>& Fn);
  std::vector<int> SelectedRows() const;
  void SelectRows(const std::vector<int>& Rows);
  void SelectionChanged();
  void UpdateActions();

  TPropertyEditorHook* FHook;
  lcl::TComponent* FOwner;
  lcl::TCollection* FCollection;
  std::string FPropPath;
  TOwnerWatch* FWatch = nullptr;
  bool FFilling = false;
};

// Shows (or raises, when one is open) the editor for Owner's collection
// property PropPath; Collection is that property's value.
void ShowCollectionEditor(QWidget* Parent, TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                          lcl::TPersistent* Collection, const std::string& PropPath);
// The open editor of Owner's PropPath, or null.
TfrmCollectionEditor* FindCollectionEditor(const lcl::TComponent* Owner,
                                           const std::string& PropPath);
// Closes every editor working through Hook (all with null): a hook or a
// design going away.
void CloseCollectionEditors(const TPropertyEditorHook* Hook = nullptr);
