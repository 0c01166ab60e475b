// TOIPropertyGrid: one page of the inspector (properties or events). A row
// per property editor, sub-rows for sets, class-typed properties and
// sub-components; values differing from the default in bold. Typing on a row
// starts editing its value, Enter commits, Escape cancels, Tab moves on.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "ideintf/propedits.h"

class TOIPropertyGrid;

// The value column's editor: a line edit, or a combo box for editors with a
// value list; a "..." button inside for editors with a dialog.
class TOIValueDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TOIValueDelegate(TOIPropertyGrid* Grid);
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                    const QModelIndex& Index) const override;
  void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                            const QModelIndex& Index) const override;
  // Text typed on the row before the editor opened; it replaces the value.
  QString PendingText;
  QPointer<QWidget> LastEditor;

 private:
  TOIPropertyGrid* FGrid;
};

class TOIPropertyGrid : public QTreeWidget {
  Q_OBJECT
 public:
  TOIPropertyGrid(bool Events, QWidget* Parent = nullptr);
  ~TOIPropertyGrid() override;

  bool IsEventGrid() const { return FEvents; }
  void SetHook(TPropertyEditorHook* Hook) { FHook = Hook; }
  // New rows for a new selection.
  void BuildRows(const std::vector<lcl::TPersistent*>& Selection);
  // The values of the rows there are (after a change somewhere).
  void RefreshValues();
  // Rows whose name contains Filter (any letter case); empty shows all.
  void SetFilter(const QString& Filter);
  TPropertyEditor* EditorOf(QTreeWidgetItem* Item) const;
  QTreeWidgetItem* RowOf(const QString& Path) const;  // "Font.Style"
  // Sets Text through the row's editor; a refusal goes to OnError and
  // changes nothing. True when the value was taken.
  bool CommitValue(QTreeWidgetItem* Row, const QString& Text);
  // Runs the row's dialog or default action (a double-click, "...").
  void RunEdit(QTreeWidgetItem* Row);
  void RevertRow(QTreeWidgetItem* Row);
  // Starts editing the current row's value.
  bool EditCurrent(const QString& Typed = {});

  std::function<void(const QString& Message)> OnError;
  // A word about a row's value (a name Go code cannot reach); empty for
  // none. A row with a note shows its value in italics, the note as its tip.
  std::function<QString(const TPropertyEditor& Row, const std::string& Value)> ValueNote;
  // After an edit: the values (and whatever else shows them) need a refresh.
  std::function<void()> OnRefreshNeeded;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
  // The second click of a double-click lands in the editor the first opened.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  struct TRow;
  QTreeWidgetItem* AddRow(QTreeWidgetItem* Parent, std::unique_ptr<TPropertyEditor> Editor);
  void ShowValue(QTreeWidgetItem* Row);
  void ExpandRow(QTreeWidgetItem* Row);
  void Guarded(const std::function<void()>& Action);
  void RefreshLater();
  // What a double-click on a row does: the dialog, the handler, the next value.
  void DoubleClickRow(QTreeWidgetItem* Row);

  bool FEvents;
  TPropertyEditorHook* FHook = nullptr;
  TOIValueDelegate* FDelegate;
  std::vector<lcl::TPersistent*> FSelection;
  QString FFilter;
  bool FRefreshQueued = false;
};
