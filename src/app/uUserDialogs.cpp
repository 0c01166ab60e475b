/*
 * Provides the two TUserDialogs implementations and the switch between them. The Qt one shows real
 * modal message boxes and file dialogs titled with the application name. The console one answers
 * every question at once and prints messages to stderr. UserDialogs() returns the replacement
 * installed by SetUserDialogs, or else a function-local Qt instance. The caller owns any
 * replacement and must reset it to nullptr before the replacement dies, as RunDesigner does. A
 * list of Qt's own texts is also kept so that translation tools collect them.
 */
#include "uUserDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "document/uDisplayText.h"

namespace {

class TQtUserDialogs : public TUserDialogs {
 public:
  void ShowError(QWidget* Parent, const QString& Text) override {
    // The title is read at each call, so boxes follow whatever name QApplication holds at that
    // moment.
    QMessageBox::critical(Parent, QApplication::applicationName(), Text);
  }
  void ShowInfo(QWidget* Parent, const QString& Text) override {
    QMessageBox::information(Parent, QApplication::applicationName(), Text);
  }
  bool AskYesNo(QWidget* Parent, const QString& Text) override {
    // Yes is the default button, so Enter answers true; any result other than Yes gives false.
    return QMessageBox::question(Parent, QApplication::applicationName(), Text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
  }
  TSaveChoice AskSaveChanges(QWidget* Parent, const QString& DocumentName) override {
    QMessageBox Box(
        QMessageBox::Warning, QApplication::applicationName(),
        QApplication::translate("TUserDialogs", "\"%1\" has unsaved changes.").arg(DocumentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
    Box.setInformativeText(
        QApplication::translate("TUserDialogs", "Do you want to save them before closing?"));
    Box.setDefaultButton(QMessageBox::Save);
    // The default case covers Cancel and closing the box, so an unanswered close neither saves nor
    // discards the work.
    switch (Box.exec()) {
      case QMessageBox::Save: return TSaveChoice::scSave;
      case QMessageBox::Discard: return TSaveChoice::scDiscard;
      default: return TSaveChoice::scCancel;
    }
  }
  TRestoreChoice AskRestoreBackup(QWidget* Parent, const QString& Text) override {
    // The box starts with no standard buttons; the three custom buttons below carry roles that set
    // how Enter and Escape behave.
    QMessageBox Box(QMessageBox::Question, QApplication::applicationName(), Text,
                    QMessageBox::NoButton, Parent);
    Box.setInformativeText(QApplication::translate(
        "TUserDialogs",
        "Restore them into a new tab, discard them, or keep them for the next start?"));
    QAbstractButton* Restore =
        Box.addButton(QApplication::translate("TUserDialogs", "&Restore"), QMessageBox::AcceptRole);
    QAbstractButton* Discard = Box.addButton(QApplication::translate("TUserDialogs", "&Discard"),
                                             QMessageBox::DestructiveRole);
    QAbstractButton* Keep = Box.addButton(
        QApplication::translate("TUserDialogs", "&Keep for Later"), QMessageBox::RejectRole);
    // Enter restores and Escape clicks Keep; any other outcome, such as a null clickedButton, also
    // falls through to rcKeep, so the backup survives.
    Box.setDefaultButton(qobject_cast<QPushButton*>(Restore));
    Box.setEscapeButton(Keep);
    Box.exec();
    if (Box.clickedButton() == Restore) return TRestoreChoice::rcRestore;
    if (Box.clickedButton() == Discard) return TRestoreChoice::rcDiscard;
    return TRestoreChoice::rcKeep;
  }
  QString GetOpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir,
                          const QString& Filter) override {
    return QFileDialog::getOpenFileName(Parent, Caption, Dir, Filter);
  }
  QString GetSaveFileName(QWidget* Parent, const QString& Caption, const QString& Proposed,
                          const QString& Filter, const QString& DefaultSuffix) override {
    // A dialog object is used instead of the static helper so that a default suffix can be set;
    // selectFile pre-fills the proposed name.
    QFileDialog Dialog(Parent, Caption, QString(), Filter);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setDefaultSuffix(DefaultSuffix);
    Dialog.selectFile(Proposed);
    // Cancelling, or accepting with nothing selected, answers an empty string.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
  }
  int ExecModal(QDialog* Dialog) override { return Dialog->exec(); }
};

// While this is null, UserDialogs() answers with the Qt implementation.
TUserDialogs* GDialogs = nullptr;

}  // namespace

TUserDialogs& UserDialogs() {
  // The Qt implementation is built on first use and lives until the program ends.
  static TQtUserDialogs Qt;
  return GDialogs ? *GDialogs : Qt;
}

void SetUserDialogs(TUserDialogs* Dialogs) {
  GDialogs = Dialogs;
}

// { TConsoleUserDialogs }

namespace {

// The text's lines, each escaped, the first naming the program.
void PrintToStderr(const QString& Text) {
  bool First = true;
  // Blank lines are dropped; for example, "A\n\nB" prints "pavex-designer: A" and then "  B".
  for (const QString& Line : Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const std::string Shown = EscapeForDisplay(Line.toStdString());
    std::fprintf(stderr, "%s%s\n", First ? "pavex-designer: " : "  ", Shown.c_str());
    First = false;
  }
  std::fflush(stderr);
}

}  // namespace

void TConsoleUserDialogs::ShowError(QWidget*, const QString& Text) {
  // RunDesigner reads this count after the main window is shown and turns any errors into exit
  // status 1.
  ++FErrorCount;
  PrintToStderr(Text);
}

void TConsoleUserDialogs::ShowInfo(QWidget*, const QString& Text) {
  PrintToStderr(Text);
}

bool TConsoleUserDialogs::AskYesNo(QWidget*, const QString& Text) {
  // Answering no means no confirmation-guarded action ever proceeds in an unattended run.
  PrintToStderr(Text + QStringLiteral(" (answered no)"));
  return false;
}

TSaveChoice TConsoleUserDialogs::AskSaveChanges(QWidget*, const QString&) {
  // Discards without printing, so closing a modified document never blocks the run.
  return TSaveChoice::scDiscard;
}

TRestoreChoice TConsoleUserDialogs::AskRestoreBackup(QWidget*, const QString& Text) {
  // Nobody can answer: the work stays for a start with a person at the screen.
  PrintToStderr(Text + QStringLiteral(" (kept for later)"));
  return TRestoreChoice::rcKeep;
}

int TConsoleUserDialogs::ExecModal(QDialog*) {
  // The dialog is never shown; callers see the same result as a cancel.
  return QDialog::Rejected;
}

// Texts of Qt's own buttons and file dialog, listed so the program's
// translation carries them even where Qt's translations are not installed.
[[maybe_unused]] static const char* const QtOwnTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Open"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Discard"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),
    QT_TRANSLATE_NOOP("QFileDialog", "Look in:"),
    QT_TRANSLATE_NOOP("QFileDialog", "File &name:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Files of type:"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Open"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Save"),
    QT_TRANSLATE_NOOP("QFileDialog", "Back"),
    QT_TRANSLATE_NOOP("QFileDialog", "Forward"),
    QT_TRANSLATE_NOOP("QFileDialog", "Parent Directory"),
    QT_TRANSLATE_NOOP("QFileDialog", "Create New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "List View"),
    QT_TRANSLATE_NOOP("QFileDialog", "Detail View"),
    QT_TRANSLATE_NOOP("QFileDialog", "All Files (*)"),
    QT_TRANSLATE_NOOP("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
};
