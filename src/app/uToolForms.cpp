#include "uToolForms.h"

#include "editors/uMenuEditor.h"

// { TToolForm }

TToolForm::TToolForm(const QString& ObjectName, const QString& Caption, QWidget* Parent)
    : QDialog(Parent) {
  setObjectName(ObjectName);
  setWindowTitle(Caption);
}

QDialog* CreateQuickEditForm(QWidget* Parent) {
  return new TToolForm(QStringLiteral("frmQuickEdit"), TToolForm::tr("Quick Edit"), Parent);
}

QDialog* CreateMenuEditorForm(QWidget* Parent) {
  return CreateMenuEditor(Parent);
}

QDialog* CreateTabOrderEditorForm(QWidget* Parent) {
  return new TToolForm(QStringLiteral("frmTabOrderEditor"), TToolForm::tr("Tab Order"), Parent);
}

QDialog* CreateActionListEditorForm(QWidget* Parent) {
  return new TToolForm(QStringLiteral("frmActionListEditor"), TToolForm::tr("Action List Editor"),
                       Parent);
}

QDialog* CreateWindowsResEditorForm(QWidget* Parent) {
  return new TToolForm(QStringLiteral("frmWindowsResEditor"),
                       TToolForm::tr("Windows Resource Editor"), Parent);
}
