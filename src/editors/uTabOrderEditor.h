// The tab order editor: one tool window for the whole application showing
// the windowed controls of a container in tab order, as a tree through the
// containers inside it, with Move Up, Move Down and Sort by position (top to
// bottom, then left to right). Every change applies at once as one undo step
// of the design's designer. Reached from the Edit menu and from the "Tab
// Order..." verb of containers that have no editor of their own.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TComponentEditorDesigner;

namespace lcl {
class TComponent;
class TControl;
class TWinControl;
}  // namespace lcl

class TfrmTabOrderEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmTabOrderEditor(QWidget* Parent);
  ~TfrmTabOrderEditor() override;

  lcl::TWinControl* Container() const { return FContainer; }
  TComponentEditorDesigner* Designer() const { return FDesigner; }

  // Shows AContainer's controls, Current chosen when it is one of them.
  void Edit(TComponentEditorDesigner* ADesigner, lcl::TWinControl* AContainer,
            lcl::TControl* Current = nullptr);
  void ReloadTree();
  // The control of an item, or null for one no longer under the container.
  lcl::TWinControl* ControlOfItem(const QTreeWidgetItem* Item) const;
  QTreeWidgetItem* ItemOf(const lcl::TWinControl* Control) const;
  // Item texts: "Edit1 (2)", the name and the tab order.
  static QString ItemText(const lcl::TWinControl* Control);

  void MoveSelected(int Delta);
  // Every container shown takes the order of its controls' places.
  void SortByPosition();

  QToolBar* ToolBar1;
  QAction* actMoveUp;
  QAction* actMoveDown;
  QAction* actSortByPosition;
  QTreeWidget* tvControls;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  class TContainerWatch;
  friend class TContainerWatch;
  void ContainerGone();
  void ScheduleReload();
  void UpdateActions();
  bool Change(const QString& Caption, const std::function<void()>& Fn);

  lcl::TWinControl* FContainer = nullptr;
  TComponentEditorDesigner* FDesigner = nullptr;
  TContainerWatch* FWatch = nullptr;
  bool FChanging = false;
  bool FReloadPending = false;
};

// Whether a control's tab order editor makes sense: a windowed control that
// accepts controls.
bool IsTabOrderContainer(const lcl::TComponent* AComponent);
// The container whose tab order a selection of ASelected edits: the control
// itself when it is the root, otherwise its parent.
lcl::TWinControl* TabOrderContainerOf(lcl::TComponent* ASelected);

// The application's window, made hidden at start-up; null until made.
TfrmTabOrderEditor* TabOrderEditor();
TfrmTabOrderEditor* CreateTabOrderEditor(QWidget* Parent);
void ShowTabOrderEditor(TComponentEditorDesigner* ADesigner, lcl::TWinControl* AContainer,
                        lcl::TControl* Current = nullptr);
// The "Tab Order..." verb of the plain containers (panels, group boxes,
// scroll boxes, forms, frames, tab sheets).
void RegisterTabOrderEditors();
