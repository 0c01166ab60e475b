/*
 * Creates the tool windows that RunDesigner builds at start-up with the main form as parent. Four
 * of them come from the editors' own factories or constructors. The Windows resource editor window
 * is a plain TToolForm that carries only a name and a caption.
 */
#include "uToolForms.h"

#include "editors/uActionListEditor.h"
#include "editors/uMenuEditor.h"
#include "editors/uQuickEdit.h"
#include "editors/uTabOrderEditor.h"

// { TToolForm }

TToolForm::TToolForm(const QString& ObjectName, const QString& Caption, QWidget* Parent)
    : QDialog(Parent) {
  setObjectName(ObjectName);
  setWindowTitle(Caption);
}

QDialog* CreateQuickEditForm(QWidget* Parent) {
  return new TfrmQuickEdit(Parent);
}

QDialog* CreateMenuEditorForm(QWidget* Parent) {
  return CreateMenuEditor(Parent);
}

QDialog* CreateTabOrderEditorForm(QWidget* Parent) {
  return CreateTabOrderEditor(Parent);
}

QDialog* CreateActionListEditorForm(QWidget* Parent) {
  return CreateActionListEditor(Parent);
}

QDialog* CreateWindowsResEditorForm(QWidget* Parent) {
  return new TToolForm(QStringLiteral("frmWindowsResEditor"),
                       TToolForm::tr("Windows Resource Editor"), Parent);
}
