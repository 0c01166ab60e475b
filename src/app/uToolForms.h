// The editor windows that exist from start-up, hidden, until their editors
// fill them: quick edit, menu, tab order, action list and Windows resources.
#pragma once

#include <QDialog>

class TToolForm : public QDialog {
  Q_OBJECT
 public:
  TToolForm(const QString& ObjectName, const QString& Caption, QWidget* Parent);
};

QDialog* CreateQuickEditForm(QWidget* Parent);
QDialog* CreateMenuEditorForm(QWidget* Parent);
QDialog* CreateTabOrderEditorForm(QWidget* Parent);
QDialog* CreateActionListEditorForm(QWidget* Parent);
QDialog* CreateWindowsResEditorForm(QWidget* Parent);
