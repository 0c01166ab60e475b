// The editor windows that exist from start-up, hidden: quick edit, and the
// menu, tab order, action list and Windows resource editors' windows.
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
