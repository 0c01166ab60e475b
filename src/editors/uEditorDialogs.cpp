/*
 * Gives the plain Qt answers for the editor dialog seam, and a global accessor that returns an
 * installed replacement instead; the replacement is never owned or freed here.
 */
#include "uEditorDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

TEditorDialogs* GDialogs = nullptr;

}  // namespace

// { TEditorDialogs }

int TEditorDialogs::ExecModal(QDialog* Dialog) {
  return Dialog->exec();
}

QString TEditorDialogs::GetOpenFileName(QWidget* Parent, const QString& Caption,
                                        const QString& Filter) {
  return QFileDialog::getOpenFileName(Parent, Caption, QString(), Filter);
}

QString TEditorDialogs::GetSaveFileName(QWidget* Parent, const QString& Caption,
                                        const QString& Filter) {
  return QFileDialog::getSaveFileName(Parent, Caption, QString(), Filter);
}

void TEditorDialogs::ShowError(QWidget* Parent, const QString& Text) {
  QMessageBox::critical(Parent, QCoreApplication::translate("TEditorDialogs", "Error"), Text);
}

TEditorDialogs& EditorDialogs() {
  static TEditorDialogs Plain;
  // Without an installed seam, every caller shares one function-local default that is built on
  // first use.
  return GDialogs ? *GDialogs : Plain;
}

void SetEditorDialogs(TEditorDialogs* Dialogs) {
  GDialogs = Dialogs;
}
